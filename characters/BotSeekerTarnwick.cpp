/*
 * Drives a seeker bot on top of BotTarnwick. StartPlay switches the attacker off and starts a
 * blindfold, and only when that ends does the bot become active. From then on the base update
 * calls OnNearesOpponentInRange, which chases the hider and turns towards it within reach.
 * StopPlay cancels a running blindfold, and since the base class calls it on a win or a death,
 * those end it too.
 */
#include "characters/BotSeekerTarnwick.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "characters/BotMoverTarnwick.h"
#include "characters/CharacterAnimationControllerTarnwick.h"
#include "characters/CharacterAttackerTarnwick.h"
#include "characters/CharacterFullBodyModelTarnwick.h"
#include "characters/CharacterSoundTarnwick.h"
#include "characters/ModelRendererTarnwick.h"
#include "data/CharacterDataTarnwick.h"
#include "data/LevelDataVelmora.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/vocabulary/ConstantsTarnwick.h"
#include "game/GameCharactersControllerTarnwick.h"
#include "game/GamePlayControllerTarnwick.h"
#include "game/vocabulary/LayerConstantsTarnwick.h"

namespace {
// Game seconds: the same clock as the player's own blindfold and the HUD's
// start count-down, so that all of them end together at any time scale.
engine::Coroutine BlindFold(engine::Handle<BotSeekerTarnwick> self) {
    // The wait can outlast the bot, so the handle is resolved only afterwards and a null ends the
    // coroutine.
    co_await engine::WaitForSeconds{static_cast<float>(ConstantsTarnwick::TIME_BLIND_FOLD)};
    BotSeekerTarnwick* seeker = self.Get();
    if (!seeker) co_return;
    if (seeker->attacker) seeker->attacker->Active(true);
    seeker->isActiving = true;
}
}  // namespace

void BotSeekerTarnwick::SetData(std::shared_ptr<CharacterDataTarnwick> data, bool canOpenDoor) {
    CurrentTeam = Team::Seeker;
    BotTarnwick::SetData(std::move(data), canOpenDoor);
    SetSideLook(UserTeam() == Team::Seeker);
    if (currentFullBodyModel && CurrentData)
        currentFullBodyModel->SetSeeker(CurrentData->BaseDamage, CurrentData->BaseAttackRange);
}

void BotSeekerTarnwick::GetWeapon(CharacterModelTarnwick* model) {
    // The attacker belongs to the body model, so it is looked up again for each new body; without
    // a model it becomes null and the other methods skip it.
    attacker = model ? model->GetComponentInChildren<CharacterAttackerTarnwick>() : nullptr;
    if (!attacker) return;
    attacker->OnAttackableObjectInRange = [self = engine::Handle<CharacterTarnwick>(this)] {
        if (CharacterTarnwick* c = self.Get()) c->OnHitAttackableObject();
    };
    attacker->SetOwner(this);
    using L = LayerConstantsTarnwick;
    attacker->SetLayer({L::OBSTACLE_LAYER, L::HIDER_LAYER, L::ITEM_LAYER});
}

void BotSeekerTarnwick::ResetAllState(const glm::vec3& startPosition) {
    BotTarnwick::ResetAllState(startPosition);
    if (GamePlayControllerTarnwick* game = GamePlayControllerTarnwick::Ins(); game && game->CurrentLevelData)
        rangeToSeeNearestOpponent = game->CurrentLevelData->HiderRange;
}

void BotSeekerTarnwick::TurnOnOffScan(bool isVisible) {
    if (currentFullBodyModel && currentFullBodyModel->MainRenderer())
        currentFullBodyModel->MainRenderer()->TurnOnOffScan(isVisible, UserTeam() == Team::Seeker);
}

void BotSeekerTarnwick::OnNearesOpponentInRange() {
    // Each frame of a chase pushes the next random destination into the future, so wandering does
    // not resume the moment the hider gets out of range.
    OnChangeDestination();
    CharacterTarnwick* hider = NearestOpponent.Get();
    if (hider && mover) mover->SetDestination(hider->transform().position());
    if (hider && attacker) FaceWithinReach(hider->transform().position());
}

// Turns the body by hand during a chase, by at most one frame's share of the turning speed. Height
// is ignored, so the body stays upright.
void BotSeekerTarnwick::FaceWithinReach(const glm::vec3& target) {
    // Pressed against a hider (the player's agent holds it off at the sum of
    // both radii) the agent hardly moves, so its movement never turns the
    // body and the strike's rays, which look ahead, never find the hider.
    glm::vec3 to = target - transform().position();
    to.y = 0.0f;
    const float distance = glm::length(to);
    // Below a millimetre the direction to the target is meaningless, so the current facing is
    // kept.
    if (distance > attacker->range || distance < 1e-3f) return;
    const glm::vec3 ahead = transform().forward();
    const float yaw = std::atan2(ahead.x, ahead.z);
    // The remainder picks the shorter way round: facing 170 degrees with the target at -170, the
    // raw difference of -340 becomes a turn of 20.
    float turn = std::remainder(std::atan2(to.x, to.z) - yaw, 2.0f * glm::pi<float>());
    const engine::NavMeshAgent* agent = mover ? mover->navMeshAgent : nullptr;
    // At 360 degrees per second and a frame of 0.02 s the limit is 7.2 degrees, so a turn of 20
    // degrees takes three frames.
    const float step = glm::radians(agent ? agent->angularSpeed() : 360.0f) * engine::Time::deltaTime();
    turn = std::clamp(turn, -step, step);
    transform().SetRotation(glm::angleAxis(yaw + turn, glm::vec3(0.0f, 1.0f, 0.0f)));
}

void BotSeekerTarnwick::StartPlay() {
    BotTarnwick::StartPlay();
    if (attacker) attacker->Active(false);
    if (MainAnimationController) MainAnimationController->ChangeAnimation(CharacterAnimState::BlindFold);
    // Starting again replaces a running blindfold instead of letting two end at different times.
    // Revive also comes through here, so a revived seeker waits out a new blindfold.
    StopCoroutine(blindFold_);
    blindFold_ = StartCoroutine(BlindFold(engine::Handle<BotSeekerTarnwick>(this)));
}

void BotSeekerTarnwick::StartAttack() {
    CharacterTarnwick::StartAttack();
    if (mover) mover->StopMove();
}

void BotSeekerTarnwick::BeKilled(CharacterTarnwick* agent) {
    // Read before the base call, because afterwards IsAlive no longer tells whether the bot was
    // already dead when this call came.
    const bool wasAlive = IsAlive;
    BotTarnwick::BeKilled(agent);
    // A null agent marks a death nobody caused, as in Lose: the body falls, but the bot stays on
    // the roster.
    if (!wasAlive || !agent) return;
    if (GameCharactersControllerTarnwick* roster = GameCharactersControllerTarnwick::Ins())
        roster->RemoveCharacter(this, Team::Seeker);
}

void BotSeekerTarnwick::OnAttackEvent() {
    if (!IsAlive) return;
    CharacterTarnwick::OnAttackEvent();
    if (CurrentData)
        CharacterSoundTarnwick::OneShot(soundSink, CurrentData->BaseAttackClip, transform().position(),
                                        CharacterSoundTarnwick::kDistance);
    CountAttack();
}

void BotSeekerTarnwick::OnEndAttackEvent() {
    CharacterTarnwick::OnEndAttackEvent();
    TurnAwayAfterStrike();
}

void BotSeekerTarnwick::Lose() {
    CharacterTarnwick::Lose();
    BeKilled(nullptr);
}

void BotSeekerTarnwick::StopPlay() {
    // Stopped before the base call, since a blindfold that ran out later would switch the attacker
    // on and make the bot active again.
    StopCoroutine(blindFold_);
    blindFold_ = {};
    BotTarnwick::StopPlay();
}
