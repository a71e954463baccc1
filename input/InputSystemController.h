#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "input/DragController.h"
#include "input/NewJoystickController.h"

namespace engine {
struct Touch;
}

// Reads the frame's touches and routes each finger to the area where it first
// touched down, the right area first. Each area follows at most one finger
// from touch-down to lift, wherever it wanders. A finger that lands on a UI
// control (a raycast target of the current event system) is left to it, so
// the areas' own rectangles must not be raycast targets.
class InputSystemController : public engine::Behaviour {
public:
    enum class TouchType { Left = 0, Right = 1 };

    engine::Handle<DragController> rightScreenInput;        // may be null
    engine::Handle<NewJoystickController> leftScreenInput;  // may be null
    // Finger ids as engine::Touch numbers them; -1 for none.
    int rightTouchId = -1;
    int leftTouchId = -1;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    void HandleTouch(const engine::Touch& touch);

private:
    static bool IsOverUI(glm::vec2 position);
    // Both areas let go: ids to -1, both get OnEndTouch.
    void ReleaseBoth();
};
