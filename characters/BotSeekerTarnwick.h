#pragma once
#include <glm/vec3.hpp>

#include "characters/BotTarnwick.h"

// The computer-driven seeker: blindfolded for 5 s of real time after it
// starts, then wanders and runs at the nearest hider in sight, striking with
// its bare-hands melee attacker (first active attack component of its body).
class BotSeekerTarnwick : public BotTarnwick {
public:
    float RangeFollowPlayer() const { return rangeToSeeNearestOpponent; }

    void SetData(std::shared_ptr<CharacterDataTarnwick> data, bool canOpenDoor) override;
    void GetWeapon(CharacterModelTarnwick* model) override;
    void ResetAllState(const glm::vec3& startPosition) override;
    void TurnOnOffScan(bool isVisible) override;
    void OnNearesOpponentInRange() override;
    void StartPlay() override;
    void StartAttack() override;
    void BeKilled(CharacterTarnwick* agent) override;
    void OnAttackEvent() override;
    void OnEndAttackEvent() override;
    void Lose() override;
    // Also ends a blindfold under way, so a game that ends meanwhile stays ended.
    void StopPlay() override;

private:
    // Within the attacker's reach, turns towards `target` (world) at the
    // agent's turning speed, about the vertical only.
    void FaceWithinReach(const glm::vec3& target);

    engine::CoroutineHandle blindFold_;
};
