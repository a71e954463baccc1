#include "characters/CharacterAnimationControllerTarnwick.h"

#include <cstdint>

#include "characters/AnimationEventTriggerTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "game/CharacterAnimationKey.h"

int CharacterAnimationControllerTarnwick::ParameterId(const std::string& name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return static_cast<int>(h);
}

void CharacterAnimationControllerTarnwick::Awake() {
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
    eventTrigger->OnEventsCleared.Add([self] {
        if (auto* c = self.Get()) c->RegisterOwnEvents();
    });
}

void CharacterAnimationControllerTarnwick::RegisterOwnEvents() {
    const engine::Handle<CharacterAnimationControllerTarnwick> self(this);
    eventTrigger->RegisterEvent("EndAttack", [self] {
        if (auto* c = self.Get()) c->OnEndAttack();
    });
}

void CharacterAnimationControllerTarnwick::ChangeAnimation(CharacterAnimState state) {
    currentState = state;
    ++stateChanges_;
    OnAnimatorWrite.Invoke();
}

void CharacterAnimationControllerTarnwick::Attack() {
    speed_ = attackSpeed;
    attackType_ = engine::Random::Range(0, totalAttackCount);
    ChangeAnimation(CharacterAnimState::Attack);
}

void CharacterAnimationControllerTarnwick::OnEndAttack() {
    speed_ = 1.0f;
    OnAnimatorWrite.Invoke();
}

void CharacterAnimationControllerTarnwick::SetAnimatorController(const std::string& set) {
    animatorController_ = set;
    OnAnimatorWrite.Invoke();
}
