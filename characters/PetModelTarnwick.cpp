/*
 * Finds the pet's animator on waking and turns each state into a trigger, remembering both even
 * without an animator.
 */
#include "characters/PetModelTarnwick.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

void PetModelTarnwick::Awake() {
    if (!animator) animator = gameObject()->GetComponentInChildren<engine::Animator>(true);
}

void PetModelTarnwick::SetAnimation(PetState state) {
    state_ = state;
    lastTrigger_ = state == PetState::Run ? "Run" : "Idle";
    if (animator) animator->SetTrigger(lastTrigger_);
}
