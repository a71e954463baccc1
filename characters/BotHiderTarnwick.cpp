/*
 * Drives a hider bot on top of BotTarnwick. SetData dresses and arms it, and StartPlay makes it
 * active at once and sets its speed. The base update then calls OnNearesOpponentInRange while a
 * seeker is near. An attack begins in StartAttack, which limits the rate, and continues through
 * the attack and end events, after which the bot walks off.
 */
#include "characters/BotHiderTarnwick.h"

#include "characters/BotMoverTarnwick.h"
#include "characters/CharacterFullBodyModelTarnwick.h"
#include "characters/CharacterSoundTarnwick.h"
#include "characters/ModelRendererTarnwick.h"
#include "data/CharacterDataTarnwick.h"
#include "data/DataManagerTarnwick.h"
#include "data/HatDataTarnwick.h"
#include "data/LevelDataVelmora.h"
#include "data/SkinDataTarnwick.h"
#include "data/WeaponDataTarnwick.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/GameCharactersControllerTarnwick.h"
#include "game/GamePlayControllerTarnwick.h"

namespace {
// Game seconds a hider bot waits between two attacks it starts.
constexpr float kMeleeAttackGap = 3.0f;
constexpr float kOtherAttackGap = 1.0f;
// Agent speed, m/s, by the user's side.
constexpr float kSpeedUserHider = 10.0f;
// The hider bot moves at 10 m/s when the user is a hider too and at 8 m/s when the user is the
// seeker hunting it.
constexpr float kSpeedUserSeeker = 8.0f;
constexpr int kHatChancePercent = 80;
}  // namespace

void BotHiderTarnwick::ResetAllState(const glm::vec3& startPosition) {
    BotTarnwick::ResetAllState(startPosition);
    if (GamePlayControllerTarnwick* game = GamePlayControllerTarnwick::Ins(); game && game->CurrentLevelData)
        rangeToSeeNearestOpponent = game->CurrentLevelData->SeekerRange;
}

void BotHiderTarnwick::OnNearesOpponentInRange() {
    // The integer range leaves out its upper bound, so the draw is 0 or 1 and each branch has an
    // even chance.
    if (engine::Random::Range(0, 2) == 1)
        StopMove();
    else
        RandomMove();
}

void BotHiderTarnwick::TurnOnOffScan(bool isVisible) {
    if (currentFullBodyModel && currentFullBodyModel->MainRenderer())
        currentFullBodyModel->MainRenderer()->TurnOnOffScan(isVisible, UserTeam() == Team::Hider);
}

void BotHiderTarnwick::StartAttack() {
    // Time is counted from the last accepted start: a melee attack at 10 s blocks the next until
    // 13 s, any other weapon only until 11 s.
    const float now = engine::Time::time();
    const bool melee = currentFullBodyModel && currentFullBodyModel->IsMelee();
    // A refused start changes nothing: the attacker's next detection tries again.
    if (now - lastAttackTime < (melee ? kMeleeAttackGap : kOtherAttackGap)) return;
    CharacterTarnwick::StartAttack();
    StopMove();
    lastAttackTime = now;
}

void BotHiderTarnwick::OnAttackEvent() {
    if (!IsAlive) return;
    CharacterTarnwick::OnAttackEvent();
    if (curWeaponData)
        CharacterSoundTarnwick::OneShot(soundSink, curWeaponData->AttackClip, transform().position(),
                                        CharacterSoundTarnwick::kDistance);
    CountAttack();
}

void BotHiderTarnwick::OnEndAttackEvent() {
    CharacterTarnwick::OnEndAttackEvent();
    TurnAwayAfterStrike();
}

void BotHiderTarnwick::StartPlay() {
    BotTarnwick::StartPlay();
    isActiving = true;
    // A wait left over from an earlier start is stopped, so it cannot later set a speed chosen for
    // another side.
    StopCoroutine(speedWait_);
    speedWait_ = {};
    if (mover)
        speedWait_ = StartCoroutine(mover->WaitGetNavMesh(UserTeam() == Team::Hider ? kSpeedUserHider : kSpeedUserSeeker));
}

void BotHiderTarnwick::SetData(std::shared_ptr<CharacterDataTarnwick> data, bool canOpenDoor) {
    CurrentTeam = Team::Hider;
    BotTarnwick::SetData(std::move(data), canOpenDoor);
    // The bot is always a hider, so it looks like an ally exactly when the user plays as one.
    SetSideLook(UserTeam() == Team::Hider);
    DataManagerTarnwick* store = DataManagerTarnwick::Ins();
    if (CurrentData && CurrentData->IsHuman) {
        if (store && currentFullBodyModel && currentFullBodyModel->MainRenderer())
            if (std::shared_ptr<SkinDataTarnwick> skin = store->GetRandomSkinData())
                currentFullBodyModel->MainRenderer()->SetRendererMainTexture(*skin);
        // The draw runs from 0 to 99, so 80 of its 100 values give a hat.
        const bool hat = engine::Random::Range(0, 100) < kHatChancePercent;
        if (currentFullBodyModel) {
            // The record stays null when the draw fails or there is no data store, and SetHat is
            // still called with that null.
            std::shared_ptr<HatDataTarnwick> record = hat && store ? store->GetRandomHatData() : nullptr;
            currentFullBodyModel->SetHat(record.get());
        }
    }
    EquipRandomWeapon(true);
}

void BotHiderTarnwick::BeKilled(CharacterTarnwick* agent) {
    // The guard lets only the first kill through, so a second hit on a dead bot does not remove it
    // from the roster again.
    if (!IsAlive) return;
    BotTarnwick::BeKilled(agent);
    if (GameCharactersControllerTarnwick* roster = GameCharactersControllerTarnwick::Ins())
        roster->RemoveCharacter(this, Team::Hider);
}
