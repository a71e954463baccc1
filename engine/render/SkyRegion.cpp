/*
 * Finds the sky's part of the viewport by clipping its square against the horizon. ViewHeightAt
 * unprojects the near and far points at one viewport position and subtracts their world heights;
 * SkyAboveHorizon does this at the corners and keeps the non-negative side.
 */
#include "engine/render/SkyRegion.h"

#include <glm/vec4.hpp>

namespace engine {

float ViewHeightAt(const glm::mat4& inverseViewProjection, glm::vec2 ndc) {
    const glm::vec4 a = inverseViewProjection * glm::vec4(ndc, -1.0f, 1.0f);
    const glm::vec4 b = inverseViewProjection * glm::vec4(ndc, 1.0f, 1.0f);
    return b.y / b.w - a.y / a.w;
}

std::vector<glm::vec2> SkyAboveHorizon(const glm::mat4& inverseViewProjection) {
    const glm::vec2 square[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    float h[4];
    for (int i = 0; i < 4; ++i) h[i] = ViewHeightAt(inverseViewProjection, square[i]);
    // One clipping plane over the square: keep h >= 0, cut each edge that crosses.
    std::vector<glm::vec2> out;
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        if (h[i] >= 0.0f) out.push_back(square[i]);
        if ((h[i] >= 0.0f) != (h[j] >= 0.0f)) {
            // Height is linear along the edge, so corner heights 3 and -1 cross zero at t = 0.75.
            // The signs differ here, so the divisor is never zero.
            const float t = h[i] / (h[i] - h[j]);
            out.push_back(square[i] + t * (square[j] - square[i]));
        }
    }
    if (out.size() < 3) out.clear();
    return out;
}

}  // namespace engine
