/*
 * Turns landing, sliding and lifting into touch events injected under one source id, with down_
 * and position_ holding what was last injected.
 */
#include "autopilot/TouchFingerTarnwick.h"

#include "engine/input/InputSystem.h"

void TouchFingerTarnwick::Land(glm::vec2 at) {
    engine::InputSystem* input = engine::InputSystem::Current();
    if (!input) return;
    // Landing while down first lifts at the old position, so the two touches stay separate.
    if (down_) input->InjectTouchUp(sourceId_, position_);
    input->InjectTouchDown(sourceId_, at);
    down_ = true;
    position_ = landedAt_ = at;
}

void TouchFingerTarnwick::MoveTo(glm::vec2 to) {
    engine::InputSystem* input = engine::InputSystem::Current();
    if (!input || !down_ || to == position_) return;
    input->InjectTouchMove(sourceId_, to);
    position_ = to;
}

void TouchFingerTarnwick::Lift() {
    engine::InputSystem* input = engine::InputSystem::Current();
    if (!input || !down_) {
        down_ = false;
        return;
    }
    input->InjectTouchUp(sourceId_, position_);
    down_ = false;
}
