/*
 * Draws the game's icon in memory and writes it out as PNG files. Render gets a picture of the
 * model's face, lays it over a vertical gradient and cuts the result to a rounded square. WriteAll
 * does this once for each size and stops at the first failure, leaving the files already written
 * in place.
 */
#include "content/models/GameIconTarnwick.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include <glm/vec3.hpp>

#include "content/models/ModelPictureRendererTarnwick.h"
#include "engine/render/PngFile.h"
#include "engine/render/Texture2D.h"

namespace {
// Coverage of a rounded square of side n and corner radius r at pixel (x, y): 1 inside, 0 outside, a
// one-pixel ramp on the edge.
float RoundedSquare(int n, float r, int x, int y) {
    const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f, side = static_cast<float>(n);
    // Clamping to the corner centres lets one distance test serve edges and corners alike. For n =
    // 64 and r = 12.8, pixel (0, 32) has d = 12.3 and coverage 1, while the corner pixel (0, 0)
    // has d = 17.4 and coverage 0.
    const float cx = std::clamp(px, r, side - r), cy = std::clamp(py, r, side - r);
    const float d = std::hypot(px - cx, py - cy);
    return std::clamp(r - d + 0.5f, 0.0f, 1.0f);
}
}  // namespace

std::shared_ptr<engine::Texture2D> GameIconTarnwick::Render(int pixels) {
    using R = ModelPictureRendererTarnwick;
    R::Subject face{R::Kind::Face, kModel, {}, {}, pixels};
    const std::shared_ptr<engine::Texture2D> picture = R::Render(face, "icon");
    if (!picture) return nullptr;
    auto icon = std::make_shared<engine::Texture2D>(pixels, pixels, "GameIcon");
    const float radius = static_cast<float>(pixels) * 0.2f;
    const glm::vec3 top(0.16f, 0.22f, 0.40f), bottom(0.07f, 0.09f, 0.18f);
    for (int y = 0; y < pixels; ++y)
        for (int x = 0; x < pixels; ++x) {
            // At 64 pixels t runs from 0 / 63 to 63 / 63, so both end colours are reached exactly.
            // The size must be above 1, or the divisor is zero.
            const float t = static_cast<float>(y) / static_cast<float>(pixels - 1);  // rows go bottom up
            const glm::vec3 back = bottom + (top - bottom) * t;
            const float cover = RoundedSquare(pixels, radius, x, y);
            const glm::vec4 fg = picture->GetPixel(x, y);
            // The face over the square (straight alpha), the whole cut to the square's outline.
            const glm::vec3 rgb = glm::vec3(fg) * fg.a + back * (1.0f - fg.a);
            icon->SetPixel(x, y, glm::vec4(rgb, cover));
        }
    return icon;
}

bool GameIconTarnwick::WriteAll(const std::filesystem::path& dir, std::string& why) {
    for (int n : kSizes) {
        const std::shared_ptr<engine::Texture2D> icon = Render(n);
        if (!icon) {
            why = std::string("the model ") + kModel + " is not registered";
            return false;
        }
        const std::string side = std::to_string(n);
        const std::filesystem::path folder = dir / (side + "x" + side) / "apps";
        std::error_code ec;
        // With an error code this reports failure without throwing, and a folder that already
        // exists is no error.
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            why = "cannot create " + folder.string() + ": " + ec.message();
            return false;
        }
        if (!engine::PngFile::Write((folder / FileName()).string(), *icon)) {
            why = "cannot write " + (folder / FileName()).string();
            return false;
        }
    }
    return true;
}
