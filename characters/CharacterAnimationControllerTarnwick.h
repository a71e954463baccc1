#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "game/vocabulary/EnumsTarnwick.h"

namespace engine {
class Animator;
}

class AnimationEventTriggerTarnwick;

// The animation driver of a character model: writes the three parameters
// ("StateType", its trigger "OnChangeState", "AttackType"), the playback
// speed and the animation set to the model's animator, and keeps what it wrote.
class CharacterAnimationControllerTarnwick : public engine::Behaviour {
public:
    int totalAttackCount = 3;  // attack animations; "AttackType" is drawn from [0, totalAttackCount)
    engine::Animator* animator = nullptr;  // the model's; may be null
    AnimationEventTriggerTarnwick* eventTrigger = nullptr;  // the dispatcher on the same object; may be null
    CharacterAnimState currentState = CharacterAnimState::Idle;
    int stateKeyHash = 0, attackTypeKeyHash = 0, onChangeStateKeyHas = 0;
    float attackSpeed = 1.0f;  // playback speed of attacks

    void ChangeAnimation(CharacterAnimState state);
    // Plays a random attack at attackSpeed.
    void Attack();
    // Playback speed back to 1.
    void OnEndAttack();
    void SetAnimatorController(const std::string& set);
    void SetAttackSpeed(float value) { attackSpeed = value; }

    // What the animator was last told.
    int attackType() const { return attackType_; }
    float speed() const { return speed_; }
    const std::string& animatorController() const { return animatorController_; }
    // "OnChangeState" triggers fired so far.
    long stateChanges() const { return stateChanges_; }

    // The id of a parameter name, as the animator knows it.
    static int ParameterId(const std::string& name);
    // Takes the animator of this model (after its hierarchy changed).
    void FindAnimator();

    void Awake() override;

private:
    void RegisterOwnEvents();
    int attackType_ = 0;
    float speed_ = 1.0f;
    std::string animatorController_;
    long stateChanges_ = 0;
};
