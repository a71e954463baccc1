/*
 * Paints the two per-side pictures pixel by pixel on the CPU and wraps the frame as a nine-slice
 * sprite. Both painters take their colours from one lookup by side, mix a dark body colour with a
 * light accent and write the alpha last. The frame's shape comes from a signed distance, the
 * banner's from row and column fractions.
 */
#include "screens/RoleArtTarnwick.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"

namespace {

struct Look {
    glm::vec4 deep;   // body colour
    glm::vec4 light;  // rim and highlight
};

Look LookOf(Team team) {
    if (team == Team::Seeker) return {{0.46f, 0.10f, 0.09f, 1.0f}, {0.98f, 0.55f, 0.30f, 1.0f}};
    return {{0.07f, 0.22f, 0.42f, 1.0f}, {0.45f, 0.85f, 1.0f, 1.0f}};
}

// Signed distance from a point to a rounded rectangle centred at the origin; negative inside.
float RoundedBoxDistance(float x, float y, float halfW, float halfH, float radius) {
    // qx and qy are measured from the centre of the corner arc. With half sizes 47 and radius 20,
    // the point (47, 0) gives qx 20 and qy -27, so the result is 20 + 0 - 20 = 0, exactly on the
    // edge.
    const float qx = std::abs(x) - (halfW - radius);
    const float qy = std::abs(y) - (halfH - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

}  // namespace

std::shared_ptr<engine::Texture2D> RoleArtTarnwick::Frame(Team team) {
    const Look look = LookOf(team);
    const int n = kFrameSize;
    auto tex = std::make_shared<engine::Texture2D>(n, n, team == Team::Seeker ? "frame_seeker" : "frame_hider");
    const float half = n / 2.0f;
    const float rim = 5.0f;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // The arc ends 21 pixels in from the texture's edge (1 of margin, 20 of radius),
            // within the 24 that FrameSprite keeps unstretched.
            const float d = RoundedBoxDistance(x + 0.5f - half, y + 0.5f - half, half - 1, half - 1, kFrameCorner - 4);
            if (d > 0.5f) continue;
            const float edge = std::clamp(0.5f - d, 0.0f, 1.0f);  // anti-aliased outer edge
            // Pure body colour up to d = -5, full accent from d = -3.5 outwards, blended in
            // between.
            const float rimMix = std::clamp((d + rim) / 1.5f, 0.0f, 1.0f);
            const float shade = 0.75f + 0.25f * (static_cast<float>(y) / n);  // lighter towards the top
            glm::vec4 c = glm::mix(look.deep * shade, look.light, rimMix);
            // Set after the mix, because shade has scaled the body colour's alpha too.
            c.a = 0.95f * edge;
            tex->SetPixel(x, y, c);
        }
    }
    return tex;
}

std::shared_ptr<engine::Texture2D> RoleArtTarnwick::Banner(Team team) {
    const Look look = LookOf(team);
    const int w = 256, h = 64;
    auto tex = std::make_shared<engine::Texture2D>(w, h, team == Team::Seeker ? "banner_seeker" : "banner_hider");
    for (int y = 0; y < h; ++y) {
        const float v = (y + 0.5f) / h;
        // A bright line along the top and bottom edges of the band.
        const float line = (v < 0.08f || v > 0.92f) ? 1.0f : 0.0f;
        for (int x = 0; x < w; ++x) {
            const float u = (x + 0.5f) / w;
            // The fade takes 0.18 of the width, about 46 of the 256 pixels at each end.
            const float ends = std::clamp(std::min(u, 1.0f - u) / 0.18f, 0.0f, 1.0f);  // fades out at both ends
            const float centre = 1.0f - std::abs(v - 0.5f);
            glm::vec4 c = glm::mix(look.deep * (0.55f + 0.45f * centre), look.light, line);
            c.a = ends;
            tex->SetPixel(x, y, c);
        }
    }
    return tex;
}

std::shared_ptr<engine::Sprite> RoleArtTarnwick::FrameSprite(const std::shared_ptr<engine::Texture2D>& frame) {
    if (!frame) return nullptr;
    const float b = static_cast<float>(kFrameCorner);
    return std::make_shared<engine::Sprite>(frame, glm::vec4(b, b, b, b), frame->name());
}
