#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

// Base of the two touch areas of play. InputSystemController hands each area
// the finger it follows; positions are screen pixels from the bottom left.
class ScreenInputController : public engine::Behaviour {
public:
    // The area's rectangle on the screen (scene data). Null: the area takes no finger.
    engine::Handle<engine::RectTransform> rect;
    // A point in the area's local coordinates; each kind of area gives it its own meaning.
    glm::vec2 prePos{0.0f};

    virtual void OnBeginTouch(glm::vec2 position) {}
    virtual void OnDrag(glm::vec2 position) {}
    virtual void OnStationary(glm::vec2 position) {}
    virtual void OnEndTouch() {}

    // Whether a screen point lies inside `rect`.
    bool CheckTouchRect(glm::vec2 position) const;

protected:
    // A screen point in the area's local coordinates (the point itself without a rect).
    glm::vec2 ToLocal(glm::vec2 position) const;
};
