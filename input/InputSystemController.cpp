/*
 * Offers each touch of the frame to the right area, then the left, and remembers by finger id
 * which area owns it. A touch-down claims a free area when it is off the UI and inside the area's
 * rectangle; later phases go to the owner by id alone, without testing the rectangle again. An id
 * of -1 marks an area as free, and disabling or pausing returns both to that state.
 */
#include "input/InputSystemController.h"

#include "engine/input/Input.h"
#include "engine/input/Touch.h"
#include "engine/ui/EventSystem.h"
#include "input/DragController.h"
#include "input/NewJoystickController.h"

using engine::TouchPhase;

namespace {
bool IsEnd(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }
}  // namespace

void InputSystemController::OnEnable() {
    rightTouchId = -1;
    leftTouchId = -1;
}

void InputSystemController::OnDisable() { ReleaseBoth(); }

void InputSystemController::OnApplicationPause(bool paused) {
    if (paused) ReleaseBoth();
}

void InputSystemController::ReleaseBoth() {
    rightTouchId = -1;
    leftTouchId = -1;
    // Called even for an area with no finger, so OnEndTouch has to bear a call without a begin.
    if (rightScreenInput) rightScreenInput->OnEndTouch();
    if (leftScreenInput) leftScreenInput->OnEndTouch();
}

void InputSystemController::Update() {
    int count = engine::Input::touchCount();
    for (int i = 0; i < count; ++i) HandleTouch(engine::Input::GetTouch(i));
}

bool InputSystemController::IsOverUI(glm::vec2 position) {
    engine::EventSystem* events = engine::EventSystem::current();
    return events && events->IsPointOverUI(position);
}

void InputSystemController::HandleTouch(const engine::Touch& touch) {
    const bool began = touch.phase == TouchPhase::Began;
    const glm::vec2 p = touch.position;

    if (rightScreenInput) {
        if (rightTouchId < 0 && began) {
            if (IsOverUI(p)) return;  // the control has it; neither area sees it
            if (rightScreenInput->CheckTouchRect(p)) {
                rightTouchId = touch.fingerId;
                rightScreenInput->OnBeginTouch(p);
                // Leaving here keeps the left area from claiming the same touch-down where the
                // rectangles overlap.
                return;
            }
        }
        if (touch.fingerId == rightTouchId) {
            if (IsEnd(touch.phase)) {
                rightScreenInput->OnEndTouch();
                rightTouchId = -1;
            } else if (touch.phase == TouchPhase::Moved) {
                rightScreenInput->OnDrag(p);
            } else if (touch.phase == TouchPhase::Stationary) {
                rightScreenInput->OnStationary(p);
            }
        }
    }

    if (!leftScreenInput) return;
    // The UI is asked again because the test above runs only while the right area exists and is
    // free.
    if (leftTouchId < 0 && began && !IsOverUI(p) && leftScreenInput->CheckTouchRect(p)) {
        leftTouchId = touch.fingerId;
        leftScreenInput->OnBeginTouch(p);
    }
    // A touch claimed just above arrives here still in phase Began, which matches no branch.
    if (touch.fingerId == leftTouchId) {
        if (IsEnd(touch.phase)) {
            leftScreenInput->OnEndTouch();
            leftTouchId = -1;
        } else if (touch.phase == TouchPhase::Moved) {
            leftScreenInput->OnDrag(p);
        } else if (touch.phase == TouchPhase::Stationary) {
            leftScreenInput->OnStationary(p);
        }
    }
}
