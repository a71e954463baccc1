#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class OnScreenJoystick;
class Transform;
}  // namespace engine

// The second scheme's view turner: follows one finger straight from the raw
// touches and publishes its motion in screen pixels per frame ((0, 0) when it
// rests, lifts or is lost). The finger followed is the first touch whose
// finger id differs from the one holding the fixed joystick, and it is kept
// by its id, so other fingers landing or lifting never make it jump. A touch
// that begins on a user-interface control is not followed. Nothing in the
// game listens.
class RotationInputTarnwick : public engine::Behaviour {
public:
    engine::Transform* target = nullptr;  // scene data nothing reads
    static engine::StaticEvent<glm::vec2> OnChangeInput;
    bool isTouched = false;
    glm::vec2 lastTouchPosition{0.0f};
    int touchId = -1;  // the followed finger's id, -1 for none
    // The fixed joystick whose finger is left alone; may be null.
    engine::OnScreenJoystick* joystick = nullptr;

    void OnEnable() override { touchId = -1; }
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void Drop(bool publish);
};
