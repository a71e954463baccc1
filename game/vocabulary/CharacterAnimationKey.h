#pragma once
#include <string>

// Parameter names of a character's animation state machine.
struct CharacterAnimationKey {
    static inline const std::string AttackType = "AttackType";        // integer: which attack animation
    static inline const std::string StateType = "StateType";          // integer: a CharacterAnimState value
    static inline const std::string OnChangeState = "OnChangeState";  // trigger, after every write of StateType
};
