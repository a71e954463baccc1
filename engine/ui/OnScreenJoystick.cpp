#include "engine/ui/OnScreenJoystick.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
glm::vec2 ScreenCentre(const RectTransform& rt) {
    const glm::vec4 b = rt.ScreenBounds();
    return {b.x + b.z / 2, b.y + b.w / 2};
}
}  // namespace

void OnScreenJoystick::SetUp() {
    input_ = glm::vec2(0.0f);
    fingerId_ = -1;
    if (handle) handle->SetAnchoredPosition({0, 0});
}

void OnScreenJoystick::MoveTo(glm::vec2 screen) {
    if (!background) return;
    // Local points are measured from the pivot: the centre lies (0.5 - pivot) x size from it.
    const glm::vec2 shift = background->ScreenToLocal(screen) - (glm::vec2(0.5f) - background->pivot()) * background->size();
    background->SetAnchoredPosition(background->anchoredPosition() + shift);
}

float OnScreenJoystick::SnapFloat(float value, int axis) const {
    if (value == 0.0f) return 0.0f;
    if (axisOptions != AxisOptions::Both) return value > 0 ? 1.0f : -1.0f;
    // The input's angle from the axis: within 22.5 degrees of the other axis it snaps to 0.
    const float other = axis == 0 ? input_.y : input_.x;
    const float angle = std::atan2(std::abs(other), std::abs(value));  // 0 along this axis
    if (angle > 3.14159265f * 3.0f / 8.0f) return 0.0f;
    return value > 0 ? 1.0f : -1.0f;
}

void OnScreenJoystick::Follow(glm::vec2 screen) {
    if (!background) return;
    const glm::vec4 b = background->ScreenBounds();
    const float radiusPx = std::max(1.0f, b.z / 2) * handleRange;
    glm::vec2 offset = (screen - ScreenCentre(*background)) / radiusPx;
    if (axisOptions == AxisOptions::Horizontal) offset.y = 0;
    if (axisOptions == AxisOptions::Vertical) offset.x = 0;
    const float length = glm::length(offset);
    if (kind == Kind::Dynamic && length > 1.0f) {
        // The background is dragged along so the finger stays on its rim.
        MoveTo(ScreenCentre(*background) + (offset - offset / length) * radiusPx);
    }
    if (length > 1.0f) offset /= length;
    input_ = glm::length(offset) <= deadZone ? glm::vec2(0.0f) : offset;
    if (handle) {
        // The handle in the background's local units: the input times the local radius.
        const glm::vec2 size = background->size();
        handle->SetAnchoredPosition(offset * (size.x / 2) * handleRange);
    }
}

void OnScreenJoystick::OnPointerDown(PointerEventData& e) {
    fingerId_ = e.pointerId;
    if (kind != Kind::Fixed) MoveTo(e.position);
    Follow(e.position);
    if (onPointerDown) onPointerDown(e);
}

void OnScreenJoystick::OnDrag(PointerEventData& e) {
    if (fingerId_ != e.pointerId) return;
    Follow(e.position);
    if (onDrag) onDrag(e);
}

void OnScreenJoystick::OnPointerUp(PointerEventData& e) {
    if (fingerId_ >= 0 && fingerId_ != e.pointerId) return;
    Release();
    if (onPointerUp) onPointerUp(e);
}

void OnScreenJoystick::Release() {
    input_ = glm::vec2(0.0f);
    fingerId_ = -1;
    if (handle) handle->SetAnchoredPosition({0, 0});
}

}  // namespace engine
