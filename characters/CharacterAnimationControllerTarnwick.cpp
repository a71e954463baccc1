/*
 * Drives a model's animator through hashed parameter ids and keeps a copy of what it wrote, so its
 * getters answer even with no animator. Awake has to run first: it finds the animator and the
 * dispatcher and computes the ids. An attack plays at its own speed until the dispatcher's
 * "EndAttack" event sets playback back to 1.
 */
#include "characters/CharacterAnimationControllerTarnwick.h"


#include "characters/AnimationEventTriggerTarnwick.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "game/vocabulary/CharacterAnimationKey.h"

int CharacterAnimationControllerTarnwick::ParameterId(const std::string& name) {
    return engine::Animator::StringToHash(name);
}

void CharacterAnimationControllerTarnwick::FindAnimator() {
    animator = gameObject()->GetComponentInChildren<engine::Animator>(true);
}

void CharacterAnimationControllerTarnwick::Awake() {
    FindAnimator();
    stateKeyHash = ParameterId(CharacterAnimationKey::StateType);
    attackTypeKeyHash = ParameterId(CharacterAnimationKey::AttackType);
    onChangeStateKeyHas = ParameterId(CharacterAnimationKey::OnChangeState);
    eventTrigger = GetComponent<AnimationEventTriggerTarnwick>();
    attackSpeed = 1.0f;
    if (!eventTrigger) return;
    RegisterOwnEvents();
    // A character claiming the model clears the dispatcher; without its own
    // handler again the model would keep playing at its attack speed.
    const engine::Handle<CharacterAnimationControllerTarnwick> self(this);
    // Clearing drops the "EndAttack" handler too, so it is registered again after each clear.
    eventTrigger->OnEventsCleared.Add([self] {
        if (auto* c = self.Get()) c->RegisterOwnEvents();
    });
}

void CharacterAnimationControllerTarnwick::RegisterOwnEvents() {
    const engine::Handle<CharacterAnimationControllerTarnwick> self(this);
    // The dispatcher keeps this callback, so it captures a handle that can read null instead of a
    // raw pointer.
    eventTrigger->RegisterEvent("EndAttack", [self] {
        if (auto* c = self.Get()) c->OnEndAttack();
    });
}

void CharacterAnimationControllerTarnwick::ChangeAnimation(CharacterAnimState state) {
    currentState = state;
    // Counts the call even when there is no animator to trigger.
    ++stateChanges_;
    if (animator) {
        animator->SetInteger(stateKeyHash, static_cast<int>(state));
        // The trigger goes with the integer so that asking for the state already held, such as a
        // second attack, still signals the animator.
        animator->SetTrigger(onChangeStateKeyHas);
    }
}

void CharacterAnimationControllerTarnwick::Attack() {
    speed_ = attackSpeed;
    // With the default count of 3 this draws 0, 1 or 2.
    attackType_ = engine::Random::Range(0, totalAttackCount);
    if (animator) {
        animator->speed = speed_;
        animator->SetInteger(attackTypeKeyHash, attackType_);
    }
    ChangeAnimation(CharacterAnimState::Attack);
}

void CharacterAnimationControllerTarnwick::OnEndAttack() {
    speed_ = 1.0f;
    if (animator) animator->speed = speed_;
}

void CharacterAnimationControllerTarnwick::SetAnimatorController(const std::string& set) {
    animatorController_ = set;
    if (animator) animator->SetController(set);
}
