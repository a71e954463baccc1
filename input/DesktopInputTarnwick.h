#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"

// Keyboard and gamepad play, beside the touch areas: W A S D (the axes
// "Horizontal" and "Vertical", which also read the gamepad's left stick)
// publish on the joystick's movement event, the right stick on the drag
// event. The mouse needs nothing here: its left button is a finger already.
// Each event gets a value only when it changes, so a finger on the touch
// areas is not overridden by an idle keyboard or stick.
class DesktopInputTarnwick : public engine::Behaviour {
public:
    // Drag units published per frame at full right-stick deflection (the
    // view keeps turning with the value, as with a finger dragging this far
    // each frame).
    float viewStickScale = 12.0f;

    void Update() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

    // What was last published on each event; (0, 0) at rest.
    glm::vec2 lastMovement() const { return movement_; }
    glm::vec2 lastView() const { return view_; }

private:
    void Publish(glm::vec2 movement, glm::vec2 view);
    glm::vec2 movement_{0.0f};
    glm::vec2 view_{0.0f};
};
