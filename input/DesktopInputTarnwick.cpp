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
    move = length < kMinDirection ? glm::vec2(0.0f) : move / length;

    glm::vec2 view(0.0f);
    if (const engine::InputSystem* input = engine::InputSystem::Current(); input && input->gamepadConnected()) {
        view = {DeadZoned(input->GetGamepadAxis(engine::GamepadAxis::RightX), input->stickDeadZone),
                DeadZoned(input->GetGamepadAxis(engine::GamepadAxis::RightY), input->stickDeadZone)};
        view *= viewStickScale;
    }
    Publish(move, view);
}

void DesktopInputTarnwick::Publish(glm::vec2 movement, glm::vec2 view) {
    if (movement != movement_) {
        movement_ = movement;
        NewJoystickController::OnChangeInput.Invoke(movement);
    }
    if (view != view_) {
        view_ = view;
        DragController::OnChangeInput.Invoke(view);
    }
}

void DesktopInputTarnwick::OnDisable() { Publish(glm::vec2(0.0f), glm::vec2(0.0f)); }

void DesktopInputTarnwick::OnApplicationPause(bool paused) {
    if (paused) Publish(glm::vec2(0.0f), glm::vec2(0.0f));
}
