#include "engine/ui/UiSoftwareRasterizer.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "engine/render/Texture2D.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
namespace {

glm::vec4 Sample(const Texture2D* tex, glm::vec2 uv) {
    if (!tex || tex->width() == 0) return glm::vec4(1);
    const int x = std::clamp(static_cast<int>(uv.x * tex->width()), 0, tex->width() - 1);
    const int y = std::clamp(static_cast<int>(uv.y * tex->height()), 0, tex->height() - 1);
    const auto& d = tex->data();
    const std::size_t i = (static_cast<std::size_t>(y) * tex->width() + x) * 4;
    return glm::vec4(d[i], d[i + 1], d[i + 2], d[i + 3]) / 255.0f;
}

}  // namespace

void UiSoftwareRasterizer::Draw(const UiDrawList& list, Texture2D& target) {
    const int W = target.width(), H = target.height();
    auto& px = target.MutableData();
    for (const auto& b : list.batches) {
        int cx0 = 0, cy0 = 0, cx1 = W, cy1 = H;
        if (b.clipped) {
            cx0 = std::max(0, static_cast<int>(std::floor(b.clip.x)));
            cy0 = std::max(0, static_cast<int>(std::floor(b.clip.y)));
            cx1 = std::min(W, static_cast<int>(std::ceil(b.clip.x + b.clip.z)));
            cy1 = std::min(H, static_cast<int>(std::ceil(b.clip.y + b.clip.w)));
        }
        for (std::uint32_t i = b.firstIndex; i + 3 <= b.firstIndex + b.indexCount;
             i += 3) {
            const auto& v0 = list.vertices[list.indices[i]];
            const auto& v1 = list.vertices[list.indices[i + 1]];
            const auto& v2 = list.vertices[list.indices[i + 2]];
            const glm::vec2 a = v0.position, bb = v1.position, c = v2.position;
            const float area = (bb.x - a.x) * (c.y - a.y) - (bb.y - a.y) * (c.x - a.x);
            if (std::abs(area) < 1e-8f) continue;
            const int x0 = std::max(cx0, static_cast<int>(std::floor(std::min({a.x, bb.x, c.x}))));
            const int x1 = std::min(cx1, static_cast<int>(std::ceil(std::max({a.x, bb.x, c.x}))));
            const int y0 = std::max(cy0, static_cast<int>(std::floor(std::min({a.y, bb.y, c.y}))));
            const int y1 = std::min(cy1, static_cast<int>(std::ceil(std::max({a.y, bb.y, c.y}))));
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const glm::vec2 p(x + 0.5f, y + 0.5f);
                    const float w0 = ((bb.x - p.x) * (c.y - p.y) - (bb.y - p.y) * (c.x - p.x)) / area;
                    const float w1 = ((c.x - p.x) * (a.y - p.y) - (c.y - p.y) * (a.x - p.x)) / area;
                    const float w2 = 1 - w0 - w1;
                    if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                    const glm::vec2 uv = v0.uv * w0 + v1.uv * w1 + v2.uv * w2;
                    const glm::vec4 col = (v0.color * w0 + v1.color * w1 + v2.color * w2) * Sample(b.texture, uv);
                    if (col.a <= 0) continue;
                    const std::size_t k = (static_cast<std::size_t>(y) * W + x) * 4;
                    for (int ch = 0; ch < 3; ++ch) {
                        const float dst = px[k + ch] / 255.0f;
                        px[k + ch] = static_cast<std::uint8_t>(std::lround((col[ch] * col.a + dst * (1 - col.a)) * 255));
                    }
                    const float da = px[k + 3] / 255.0f;
                    px[k + 3] = static_cast<std::uint8_t>(std::lround((col.a + da * (1 - col.a)) * 255));
                }
        }
    }
}

}  // namespace engine
