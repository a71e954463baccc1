#include "foundation/ButtonScale.h"

#include <algorithm>

#include "engine/core/Transform.h"

void ButtonScale::OnPointerDown(engine::PointerEventData& e) {
    engine::Button::OnPointerDown(e);
    if (!interactable()) return;
    isPressed = true;
    if (onPressFeedback) onPressFeedback();
}

void ButtonScale::OnPointerUp(engine::PointerEventData& e) {
    engine::Button::OnPointerUp(e);
    isPressed = false;
}

void ButtonScale::OnDisable() {
    engine::Button::OnDisable();
    isPressed = false;
}

void ButtonScale::LateUpdate() {
    const float target = isPressed ? zoomInScale : 1.0f;
    const float k = std::clamp(zoomSpeed, 0.0f, 1.0f);
    engine::Transform& t = transform();
    const glm::vec3 s = t.localScale();
    t.SetLocalScale(s + (glm::vec3(target) - s) * k);
}
