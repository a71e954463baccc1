#pragma once
#include <functional>
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/IPointerEventHandler.h"

namespace engine {

class Canvas;
class RectTransform;

// An on-screen joystick: a round background with a handle that follows the
// finger within the background's radius (times handleRange). Its input is a
// 2D value in [-1, 1] on each axis, zero inside the dead zone. Kinds:
// Fixed (the background stays where it was laid out), Floating (it moves to
// where the finger lands), Dynamic (it also follows a finger that pulls
// beyond its rim). Pointer events come from the event system (the background
// is the raycast target) or are forwarded by an owner; each raises its
// callback after the joystick has handled it.
class OnScreenJoystick : public Behaviour, public IPointerEventHandler {
public:
    enum class Kind { Fixed, Floating, Dynamic };
    enum class AxisOptions { Both, Horizontal, Vertical };

    Kind kind = Kind::Fixed;
    AxisOptions axisOptions = AxisOptions::Both;
    float handleRange = 1.0f;  // the handle's reach, in background radii [Limit: > 0]
    float deadZone = 0.0f;     // input magnitudes up to this read 0 [Limit: 0..1)
    bool snapX = false, snapY = false;  // published axes pass through SnapFloat
    RectTransform* background = nullptr;  // scene data; the joystick does nothing without it
    RectTransform* handle = nullptr;      // may be null
    std::function<void(PointerEventData&)> onPointerDown, onDrag, onPointerUp;

    // The finger that holds the joystick, -1 when none.
    int fingerId() const { return fingerId_; }
    glm::vec2 Input() const { return input_; }
    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }
    // A value snapped to -1, 0 or 1; axis 0 is x, 1 is y. With both axes in
    // play the snap follows the 45-degree sectors of the input's direction.
    float SnapFloat(float value, int axis) const;
    // Lays the handle back at the centre and, for a moving kind, keeps the
    // background where it is; run once the parts are set.
    void SetUp();
    // Moves the background's centre to a screen point (a moving kind's landing place).
    void MoveTo(glm::vec2 screen);

    unsigned HandledEvents() const override { return kDown | kUp | kDrag | kBeginDrag | kInitializePotentialDrag; }
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    // A release with no event (the owner switched off or the app paused).
    void Release();

private:
    void Follow(glm::vec2 screen);
    glm::vec2 input_{0.0f};
    int fingerId_ = -1;
};

}  // namespace engine
