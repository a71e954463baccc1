#pragma once
#include <functional>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {

// How a root canvas maps its units to screen pixels.
class CanvasScaler final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1080, 1920};
    // 0 matches the width, 1 the height, in between blends (logarithmically).
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // for ConstantPixelSize
    // When set, chooses the match for each screen size at the moment of
    // scaling (a match that follows the display's shape, re-chosen on resize);
    // matchWidthOrHeight is then only what it chose last.
    std::function<float(glm::vec2 screen)> chooseMatch;

    // Pixels per canvas unit on a screen of this size.
    float ScaleFor(glm::vec2 screen) const;
};

}  // namespace engine
