#pragma once
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"

namespace engine {
class RectTransform;
}

// Keeps a panel inside the display's safe area (clear of notches and rounded
// corners) by setting its anchors to the area's share of the screen; the
// panel's offsets stay as laid out. A change of the safe area is applied on
// the next frame, once. A screen of no size (a minimised window) changes nothing.
class UpdateCanvasSafeSize : public engine::Behaviour {
public:
    engine::RectTransform* Panel = nullptr;  // its own rectangle, taken at creation when null
    glm::vec4 LastSafeArea{0.0f};          // x, y, width, height in pixels

    void Awake() override;
    void Update() override { Refresh(); }
    void Refresh();
    // The display's safe area in pixels.
    static glm::vec4 GetSafeArea();
    void ApplySafeArea(glm::vec4 r);
};
