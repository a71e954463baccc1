#pragma once
#include "characters/BotTarnwick.h"

// The computer-driven hider: in play from the start, wanders, carries a
// random bot weapon, freezes or keeps wandering (even chance, every frame)
// while its nearest seeker is in sight, and fires at seekers in its line.
class BotHiderTarnwick : public BotTarnwick {
public:
    float rangeAvoid = 0.0f;
    int numOfRay = 0;
    float distanceOffsetNavmeshRaycast = 0.5f;
    float timeDelayRecyle = 0.0f;
    float lastAttackTime = 0.0f;  // game time of the last attack started

    void ResetAllState(const glm::vec3& startPosition) override;
    void OnNearesOpponentInRange() override;
    void TurnOnOffScan(bool isVisible) override;
    void StartAttack() override;
    void OnAttackEvent() override;
    void OnEndAttackEvent() override;
    void StartPlay() override;
    void SetData(std::shared_ptr<CharacterDataTarnwick> data, bool canOpenDoor) override;
    void BeKilled(CharacterTarnwick* agent) override;

private:
    engine::CoroutineHandle speedWait_;
};
