/*
 * Computes pixels per canvas unit, either fixed or blended from the width and height ratios.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFor(glm::vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return scaleFactor > 0 ? scaleFactor : 1;
    const float m = std::clamp(chooseMatch ? chooseMatch(screen) : matchWidthOrHeight, 0.0f, 1.0f);
    const float lw = std::log2(screen.x / referenceResolution.x);
    const float lh = std::log2(screen.y / referenceResolution.y);
    // Ratios of 2 and 0.5 at match 0.5 cancel to 1; a plain average would give 1.25.
    return std::pow(2.0f, lw + (lh - lw) * m);
}

}  // namespace engine
