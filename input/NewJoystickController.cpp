/*
 * Draws the joystick of a touch area and publishes a direction. A touch-down fixes the centre in
 * prePos and shows pad and thumb there, drags move the thumb and send the direction from that
 * unchanged centre, and the end of the touch hides both and sends zero.
 */
#include "input/NewJoystickController.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

engine::StaticEvent<glm::vec2> NewJoystickController::OnChangeInput;

void NewJoystickController::OnEnable() {
    if (switchedOn_) return;
    switchedOn_ = true;
    // Measured once, at the first enable; half the pad's width limits the thumb's travel.
    if (pad && pad->rectTransform()) maxRadius = pad->rectTransform()->rect().width / 2;
    Show(false);
}

glm::vec2 NewJoystickController::Direction(glm::vec2 offset) {
    float length = glm::length(offset);
    return length < kMinOffset ? glm::vec2(0.0f) : offset / length;
}

void NewJoystickController::Place(const engine::Handle<engine::Image>& image, glm::vec2 local) const {
    if (!image) return;
    engine::Transform& t = image->transform();
    // Without a rectangle the local point is taken as a world point; the image keeps its own depth
    // either way.
    glm::vec3 world = rect ? rect->transform().TransformPoint({local, 0}) : glm::vec3(local, 0);
    world.z = t.position().z;
    t.SetPosition(world);
}

void NewJoystickController::Show(bool visible) const {
    if (pad) pad->gameObject()->SetActive(visible);
    if (thumb) thumb->gameObject()->SetActive(visible);
}

void NewJoystickController::OnBeginTouch(glm::vec2 position) {
    glm::vec2 q = ToLocal(position);
    Place(pad, q);
    Place(thumb, q);
    Show(true);
    prePos = q;
    OnChangeInput.Invoke(glm::vec2(0.0f));
}

void NewJoystickController::OnDrag(glm::vec2 position) {
    glm::vec2 offset = ToLocal(position) - prePos;
    glm::vec2 knob = offset;
    // Radius 50 and offset (60, 80), length 100, put the thumb at (30, 40) from the centre, while
    // (0.6, 0.8) is published.
    if (glm::length(offset) > maxRadius) knob = Direction(offset) * maxRadius;
    Place(thumb, prePos + knob);
    OnChangeInput.Invoke(Direction(offset));
}

void NewJoystickController::OnStationary(glm::vec2 position) {
    OnChangeInput.Invoke(Direction(ToLocal(position) - prePos));
}

void NewJoystickController::OnEndTouch() {
    Show(false);
    OnChangeInput.Invoke(glm::vec2(0.0f));
}
