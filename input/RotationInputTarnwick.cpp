/*
 * Turns raw touches into motion steps for OnChangeInput. Update first adopts a finger when touchId
 * is -1, then, in the same frame, looks that finger up again and acts on its phase. Drop is the
 * common way out for a lifted, lost or paused finger and returns touchId to -1, so the next Update
 * searches afresh.
 */
#include "input/RotationInputTarnwick.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/OnScreenJoystick.h"

engine::StaticEvent<glm::vec2> RotationInputTarnwick::OnChangeInput;

namespace {
bool OverControl(const engine::Touch& t) {
    const engine::EventSystem* events = engine::EventSystem::current();
    return events && events->IsPointOverUI(t.position);
}
bool Ended(const engine::Touch& t) {
    return t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
}
}  // namespace

void RotationInputTarnwick::Drop(bool publish) {
    if (publish) OnChangeInput.Invoke(glm::vec2(0.0f));
    touchId = -1;
    isTouched = false;
}

void RotationInputTarnwick::Update() {
    const int count = engine::Input::touchCount();
    if (touchId < 0) {
        engine::Debug::Log("Touch count " + std::to_string(count));
        const int joystickFinger = joystick ? joystick->fingerId() : -1;
        for (int i = 0; i < count; ++i) {
            const engine::Touch t = engine::Input::GetTouch(i);
            if (t.fingerId == joystickFinger) continue;
            // The search ends at the first finger that is not the joystick's, whether or not it is
            // taken, so a later touch in the list is not tried this frame.
            if (OverControl(t) || Ended(t)) break;
            touchId = t.fingerId;
            isTouched = true;
            // Set at adoption so that a finger first seen in the Moved phase publishes (0, 0), not
            // a jump from an old position.
            lastTouchPosition = t.position;
            break;
        }
        if (touchId < 0) return;
    }
    for (int i = 0; i < count; ++i) {
        const engine::Touch t = engine::Input::GetTouch(i);
        if (t.fingerId != touchId) continue;
        switch (t.phase) {
            case engine::TouchPhase::Began:
                engine::Debug::Log("Began");
                lastTouchPosition = t.position;
                break;
            case engine::TouchPhase::Moved:
                engine::Debug::Log("Moved");
                // From (100, 50) to (104, 47) publishes (4, -3); the position stored next makes
                // each step relative to the last one.
                OnChangeInput.Invoke(t.position - lastTouchPosition);
                lastTouchPosition = t.position;
                break;
            case engine::TouchPhase::Stationary:
                engine::Debug::Log("Stationary");
                OnChangeInput.Invoke(glm::vec2(0.0f));
                break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled:
                engine::Debug::Log("End");
                Drop(true);
                break;
        }
        return;
    }
    // The followed finger is gone without an end (focus lost, all released).
    Drop(true);
}

void RotationInputTarnwick::OnApplicationPause(bool paused) {
    if (paused) Drop(true);
}
