/*
 * Turns keyboard, gamepad and mouse state into the two events that the touch areas also publish.
 * Each update builds a movement direction and a view turn, then hands both to one publishing step
 * that compares them with the last values sent. Losing focus, pausing or being disabled frees the
 * pointer and sends zeros through the same step.
 */
#include "input/DesktopInputTarnwick.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "input/DragController.h"
#include "input/NewJoystickController.h"

namespace {
// Offsets shorter than this read as no direction, as on the touch joystick.
constexpr float kMinDirection = 0.00001f;

float DeadZoned(float v, float deadZone) { return std::fabs(v) < deadZone ? 0.0f : v; }
}  // namespace

void DesktopInputTarnwick::Update() {
    glm::vec2 move(engine::Input::GetAxisRaw("Horizontal"), engine::Input::GetAxisRaw("Vertical"));
    float length = glm::length(move);
    // W and D together give (1, 1), sent as about (0.71, 0.71), so a diagonal is no longer than a
    // straight move; a half-pushed stick also comes out at length 1.
    move = length < kMinDirection ? glm::vec2(0.0f) : move / length;

    glm::vec2 view(0.0f);
    engine::InputSystem* input = engine::InputSystem::Current();
    if (input && input->gamepadConnected()) {
        view = {DeadZoned(input->GetGamepadAxis(engine::GamepadAxis::RightX), input->stickDeadZone),
                DeadZoned(input->GetGamepadAxis(engine::GamepadAxis::RightY), input->stickDeadZone)};
        view *= viewStickScale;
    }
    // The pointer is captured exactly while play allows it; its motion is a turn of its own length.
    const bool capture = canCapture && canCapture();
    if (input && input->pointerCaptured() != capture) input->SetPointerCaptured(capture);
    glm::vec2 pointer(0.0f);
    if (input && capture) {
        if (mouseLookSettings) mouseLook = mouseLookSettings();
        pointer = input->mouseMotion() * mouseLook.sensitivity;
        if (mouseLook.invertY) pointer.y = -pointer.y;
    }
    Publish(move, view + pointer, pointer != glm::vec2(0.0f));
}

void DesktopInputTarnwick::Publish(glm::vec2 movement, glm::vec2 view, bool pointerMoved) {
    if (movement != movement_) {
        movement_ = movement;
        NewJoystickController::OnChangeInput.Invoke(movement);
    }
    // Each frame's pointer motion is reported (two equal motions are two turns).
    if (view != view_ || pointerMoved) {
        // Once pointer and stick rest, the next view of (0, 0) differs from the stored one and is
        // sent, which ends the turn.
        view_ = view;
        DragController::OnChangeInput.Invoke(view);
    }
}

void DesktopInputTarnwick::Release() {
    if (engine::InputSystem* input = engine::InputSystem::Current()) input->SetPointerCaptured(false);
    // Without this, listeners would keep the last direction while no updates come; values already
    // at zero are not sent again.
    Publish(glm::vec2(0.0f), glm::vec2(0.0f));
}

void DesktopInputTarnwick::OnDisable() { Release(); }

void DesktopInputTarnwick::OnApplicationPause(bool paused) {
    if (paused) Release();
}

void DesktopInputTarnwick::OnApplicationFocus(bool focused) {
    if (!focused) Release();
}
