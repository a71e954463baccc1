#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "input/ScreenInputController.h"

// The left touch area: a floating joystick. The pad appears where the finger
// lands; the knob follows the finger up to maxRadius from the pad's centre.
// Publishes a direction only (a unit vector, x right, y up, in the area's
// plane), or (0, 0) when just pressed or released.
class NewJoystickController : public ScreenInputController {
public:
    static engine::StaticEvent<glm::vec2> OnChangeInput;

    // The base and the knob (scene data; either may be null). Hidden while no finger steers.
    engine::Handle<engine::Image> pad;
    engine::Handle<engine::Image> thumb;
    // How far the knob may leave the centre, in the area's local units; half the pad's width once switched on.
    float maxRadius = 0;

    void OnEnable() override;
    void OnBeginTouch(glm::vec2 position) override;
    void OnDrag(glm::vec2 position) override;
    void OnStationary(glm::vec2 position) override;
    void OnEndTouch() override;

private:
    // Offsets shorter than this publish (0, 0).
    static constexpr float kMinOffset = 0.00001f;
    static glm::vec2 Direction(glm::vec2 offset);
    // Puts an image's pivot on a point of the area's local space.
    void Place(const engine::Handle<engine::Image>& image, glm::vec2 local) const;
    void Show(bool visible) const;
    bool switchedOn_ = false;
};
