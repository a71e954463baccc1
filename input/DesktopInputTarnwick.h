#pragma once
#include <functional>
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"

// Keyboard, gamepad and mouse-look play, beside the touch areas: W A S D (the
// axes "Horizontal" and "Vertical", which also read the gamepad's left stick)
// publish on the joystick's movement event, the right stick and the captured
// pointer's motion on the drag event. Uncaptured, the mouse needs nothing
// here: its left button is a finger already.
// Each event gets a value only when it changes (or, for the pointer, when it
// moved), so a finger on the touch areas is not overridden by an idle
// keyboard, stick or mouse.
class DesktopInputTarnwick : public engine::Behaviour {
public:
    // Drag units published per frame at full right-stick deflection (the
    // view keeps turning with the value, as with a finger dragging this far
    // each frame).
    float viewStickScale = 12.0f;
    // Mouse look: drag units per pixel of pointer motion, and up looking down.
    struct MouseLook {
        float sensitivity = 1.0f;
        bool invertY = false;
    };
    MouseLook mouseLook;
    // Where the stored settings come from, asked each frame the pointer is captured; null: `mouseLook` stays.
    std::function<MouseLook()> mouseLookSettings;
    // Whether the pointer is taken for mouse look now (in play with nothing over the game, the
    // window focused); null: never. Asked every frame: the capture follows it at once.
    std::function<bool()> canCapture;

    void Update() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    // What was last published on each event; (0, 0) at rest.
    glm::vec2 lastMovement() const { return movement_; }
    glm::vec2 lastView() const { return view_; }

private:
    void Publish(glm::vec2 movement, glm::vec2 view, bool pointerMoved = false);
    void Release();
    glm::vec2 movement_{0.0f};
    glm::vec2 view_{0.0f};
};
