#pragma once
#include <memory>
#include <string>
#include <vector>

#include "content/models/KitPosesTarnwick.h"

namespace engine {
class AnimationClip;
class AnimatorController;
}  // namespace engine

// The model kit's animation sets, made of clips that sample KitPosesTarnwick.
//
// Character sets (the weapon records' arm and full-body sets, and the
// seekers' own): parameters "StateType" (int, the character animation state),
// "OnChangeState" (trigger) and "AttackType" (int, 0..2). Layer "Base" holds
// Idle, Run, BlindFold, Found, Die and Win and goes to the state StateType
// names whenever OnChangeState fires (an attack leaves it where it is, so the
// legs keep running). Layer "Attack" overlays the strikes on the arms and the
// head ("Empty" between strikes): OnChangeState with StateType 2 starts
// Attack0..2 by AttackType; a strike plays once and goes back to Empty; a state
// past the attack (blindfold, found, die, win) cuts it short. Every strike
// (or, in the gun and bow sets, each aimed shot) raises "Attack" at
// kAttackEventTime (the blow lands, the shot or the arrow leaves)
// and "EndAttack" at kEndAttackEventTime (the arm is back near rest).
//
// Pet sets answer the triggers "Run" and "Idle". The pick-up set spins.
class KitAnimationSetsTarnwick {
public:
    using Kind = KitPosesTarnwick::Kind;
    static constexpr float kAttackEventTime = 0.35f;     // normalised
    static constexpr float kEndAttackEventTime = 0.9f;   // normalised
    static constexpr int kAttackTypes = 3;

    // Registers every set by name with the current engine's registry (each built on first use).
    static void Register();
    // Every registered name, for checks.
    static const std::vector<std::string>& Names();
    // The set a freshly built model plays: by its motion kind (human full
    // bodies and arms start with the melee sets).
    static const char* DefaultSetOf(Kind kind, bool human);

    using Style = KitPosesTarnwick::Style;
    static std::shared_ptr<engine::AnimationClip> MakeClip(Kind kind, int state, int attackType = 0,
                                                           Style style = Style::Melee);
    static std::shared_ptr<const engine::AnimatorController> MakeCharacterSet(const std::string& name, Kind kind,
                                                                            Style style = Style::Melee);
    static std::shared_ptr<const engine::AnimatorController> MakePetSet(const std::string& name, Kind kind);
    static std::shared_ptr<const engine::AnimatorController> MakePickupSet(const std::string& name);
};
