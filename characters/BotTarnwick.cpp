/*
 * Holds what both kinds of bot share: the body taken from a pool, the decision loop, knock-back,
 * death and reloading. SetData fetches the body and finds its animation and weapon, ResetAllState
 * returns the bot to a clean idle state, and StartPlay turns on its mover and collider. Update
 * then either lets the subclass react to a near opponent or wanders, with numAttack forcing a
 * pause after two strikes on the player. Delayed steps run as coroutines whose handles are kept,
 * so that a reset, death or revival can cancel them.
 */
#include "characters/BotTarnwick.h"

#include <glm/geometric.hpp>

#include "characters/BotMoverTarnwick.h"
#include "characters/CharacterAnimationControllerTarnwick.h"
#include "characters/CharacterAttackerTarnwick.h"
#include "characters/CharacterFullBodyModelTarnwick.h"
#include "characters/RagDollTarnwick.h"
#include "data/CharacterDataTarnwick.h"
#include "data/WeaponDataTarnwick.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/PoolObjects.h"
#include "game/GamePlayControllerTarnwick.h"
#include "input/CameraControllerTarnwick.h"

using FerroExtension::Common::PoolObjects;
using FerroExtension::Common::RecylableObject;

namespace {
constexpr float kAfterAttackPause = 2.0f;     // game seconds of wandering after two strikes on the player
constexpr float kDeathCleanupSeconds = 2.0f;  // real seconds from death to the body being hidden
constexpr float kKnockBackRange = 10.0f;      // metres
const glm::vec3 kDeathImpulse{0.0f, 5.0f, -5.0f};  // world space, N·s on each main body of the ragdoll
const glm::vec4 kAllyMarker{0.0f, 1.0f, 0.0f, 1.0f};
const glm::vec4 kEnemyMarker{1.0f, 0.0f, 0.0f, 1.0f};

// Stuck: a destination farther than kStuckDistance, slower than
// kStuckSpeed, for more than kStuckAfter seconds in a row.
constexpr float kStuckDistance = 0.5f;  // metres
constexpr float kStuckSpeed = 0.1f;     // m/s
constexpr float kStuckAfter = 1.0f;     // game seconds

void Play(CharacterAnimationControllerTarnwick* animation, CharacterAnimState state) {
    if (animation) animation->ChangeAnimation(state);
}

void Show(engine::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

engine::Coroutine DeathCleanup(engine::Handle<BotTarnwick> self) {
    co_await engine::WaitForSecondsRealtime{kDeathCleanupSeconds};
    BotTarnwick* bot = self.Get();
    // A bot that is alive again by now keeps its body visible.
    if (!bot || bot->IsAlive) co_return;
    Show(bot->deadMiniMapIcon, false);
    if (bot->currentFullBodyModel) bot->currentFullBodyModel->gameObject()->SetActive(false);
}

engine::Coroutine ReloadAfter(engine::Handle<BotTarnwick> self, float seconds) {
    // Counted in game time, so a reload slows or halts with the time scale, while the death
    // cleanup above runs in real time.
    co_await engine::WaitForSeconds{seconds};
    if (BotTarnwick* bot = self.Get()) bot->Reloaded();
}
}  // namespace

// With no game controller present the user counts as a hider.
Team BotTarnwick::UserTeam() {
    GamePlayControllerTarnwick* game = GamePlayControllerTarnwick::Ins();
    return game ? game->GetCurTeam() : Team::Hider;
}

engine::Transform* BotTarnwick::FaceCFT() const {
    return currentFullBodyModel ? currentFullBodyModel->FaceCFT() : nullptr;
}

// Sight here is distance alone: walls are not considered, and an opponent exactly at the range is
// not seen.
bool BotTarnwick::CanSeeNearestOpponent() const {
    const CharacterTarnwick* opponent = NearestOpponent.Get();
    return opponent &&
           glm::distance(transform().position(), opponent->transform().position()) < rangeToSeeNearestOpponent;
}

void BotTarnwick::Awake() {
    CharacterTarnwick::Awake();
    mover = GetComponent<BotMoverTarnwick>();
    const engine::Handle<BotTarnwick> self(this);
    if (mover) {
        // The callbacks hold a handle instead of this, so a call made after the bot is destroyed
        // does nothing.
        mover->OnStopMove.Add([self] {
            if (BotTarnwick* b = self.Get()) b->OnStopMove();
        });
        mover->OnStartMove.Add([self] {
            if (BotTarnwick* b = self.Get()) b->OnStartMove();
        });
    }
    // A pooled bot lives as long as the main scene: it subscribes once.
    scanToken_ = GamePlayControllerTarnwick::TurnOnOffScan.Add([self](bool isVisible) {
        if (BotTarnwick* b = self.Get()) b->TurnOnOffScan(isVisible);
    });
}

// The scan event is shared by all bots and does not belong to this one, so the subscription is
// given back here.
void BotTarnwick::OnDestroy() { GamePlayControllerTarnwick::TurnOnOffScan.Remove(scanToken_); }

void BotTarnwick::Update() {
    // Runs before the acting check, so that a bot which may not act still gets its stuck time
    // updated or reset.
    TrackStuck(engine::Time::deltaTime());
    if (!CanActing()) return;
    // A hidden or dead opponent is forgotten together with the strikes counted so far, which also
    // ends a pause in progress.
    if (CharacterTarnwick* opponent = NearestOpponent.Get(); opponent && (!opponent->IsVisible || !opponent->IsAlive)) {
        NearestOpponent = nullptr;
        numAttack = 0;
    }
    // With fewer than two strikes counted the bot is free to engage. At two it ignores opponents
    // and wanders until the pause has passed.
    if (numAttack < 2) {
        if (CanSeeNearestOpponent())
            OnNearesOpponentInRange();
        else
            RandomMove();
        return;
    }
    timeRandomMoveAfterAttack += engine::Time::deltaTime();
    if (timeRandomMoveAfterAttack >= kAfterAttackPause) {
        numAttack = 0;
        timeRandomMoveAfterAttack = 0.0f;
    }
    RandomMove();
}

void BotTarnwick::TrackStuck(float dt) {
    engine::NavMeshAgent* agent = mover ? mover->navMeshAgent : nullptr;
    // A bot that is inactive, dead, being knocked back or without a working agent is not expected
    // to move, so its current spell is dropped while the total in stuckSeconds stays.
    if (!isActiving || !IsAlive || isKnockingBack || !agent || !agent->enabled()) {
        stuckRun_ = 0.0f;
        return;
    }
    const glm::vec3 here = transform().position();
    const bool stuck = glm::distance(agent->destination(), here) > kStuckDistance &&
                       glm::length(agent->velocity()) < kStuckSpeed;
    if (!stuck) {
        stuckRun_ = 0.0f;
        return;
    }
    // The old length tells whether the limit was already passed. With frames of 0.3 s the spell
    // grows to 0.3, 0.6, 0.9 and 1.2 s: the fourth frame adds the whole 1.2 to the total, the
    // fifth only its own 0.3.
    const float before = stuckRun_;
    stuckRun_ += dt;
    // The whole spell counts once it has lasted long enough.
    if (stuckRun_ > kStuckAfter) stuckSeconds += before > kStuckAfter ? dt : stuckRun_;
}

void BotTarnwick::SetData(std::shared_ptr<CharacterDataTarnwick> data, bool canOpenDoor) {
    CharacterTarnwick::SetData(std::move(data), canOpenDoor);
    UpdateHP(curHP);
    // A closed door lets through only those allowed to open it.
    if (mover && mover->navMeshAgent)
        mover->navMeshAgent->SetAreaMask(canOpenDoor ? engine::NavMesh::AllAreas
                                                     : engine::NavMesh::AllAreas & ~engine::NavMesh::DoorMask);

    // The old body goes back to the pool before a new one is requested. The attacker and ragdoll
    // pointers were found on that body, so they are cleared with it.
    if (currentFullBodyModel) {
        currentFullBodyModel->Recyle();
        currentFullBodyModel = nullptr;
        attacker = nullptr;
        ragDoll = nullptr;
    }
    PoolObjects* pool = PoolObjects::Ins();
    if (CurrentData && pool) {
        // Each step passes null on, so an unknown template name, a template that cannot be
        // recycled or a failed spawn all end with no body and the error below.
        engine::GameObject* templ = engine::PrefabRegistry::GetTemplate(CurrentData->FullBodyPrefab);
        RecylableObject* prefab = templ ? templ->GetComponent<RecylableObject>() : nullptr;
        RecylableObject* copy = prefab ? pool->SpawnObject(prefab, &transform()) : nullptr;
        currentFullBodyModel = copy ? copy->GetComponent<CharacterFullBodyModelTarnwick>() : nullptr;
        if (copy && !currentFullBodyModel) copy->Recyle();  // a template that is no body
        if (!currentFullBodyModel)
            engine::Debug::LogError("'{}' found no body template '{}'", gameObject()->name(), CurrentData->FullBodyPrefab);
    }
    if (currentFullBodyModel) {
        // DeathCleanup may have hidden a body before it was recycled, so the copy is switched on,
        // then aligned with the bot it hangs under.
        currentFullBodyModel->gameObject()->SetActive(true);
        currentFullBodyModel->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        currentFullBodyModel->transform().SetLocalPosition(glm::vec3(0.0f));
    }
    // Both calls are made even without a body, so that ragDoll and the weapon lookup follow the
    // null model instead of keeping old values.
    GetAnimationController(currentFullBodyModel);
    GetWeapon(currentFullBodyModel);
    // The bar is shown and hidden through its parent. When that parent is the bot itself it is
    // left alone, because switching it off would switch off the whole bot.
    if (hpBar && hpBar->parent() && hpBar->parent() != &transform()) Show(hpBar->parent()->gameObject(), true);
    Show(deadMiniMapIcon, false);
}

void BotTarnwick::ResetAllState(const glm::vec3& startPosition) {
    CharacterTarnwick::ResetAllState(startPosition);
    // Timers of the previous game are cancelled first, or a late one could finish a reload or hide
    // the body in the new game.
    StopCoroutine(reload_);
    StopCoroutine(deathCleanup_);
    reload_ = {};
    deathCleanup_ = {};
    numAttack = 0;
    timeRandomMoveAfterAttack = 0.0f;
    stuckSeconds = 0.0f;
    stuckRun_ = 0.0f;
    // The mover and collider are off before the bot is moved to its start, and stay off until
    // StartPlay.
    if (mover) mover->Active(false);
    ActiveCollider(false);
    transform().SetPosition(startPosition);
    Play(MainAnimationController, CharacterAnimState::Idle);
    if (currentFullBodyModel) currentFullBodyModel->gameObject()->SetActive(true);
    // A body that fell as a ragdoll stands up again.
    if (ragDoll && ragDoll->active) ragDoll->TurnOnOff(false);
}

void BotTarnwick::StartPlay() {
    IsVisible = true;
    if (mover) {
        mover->Active(true);
        // Standing until the decision loop says otherwise: no destination of an earlier game on record.
        mover->StopMove();
    }
    ActiveCollider(true);
    if (attacker) attacker->ResetState();
}

void BotTarnwick::RandomMove() {
    if (engine::Time::time() < nextTimeChangeDest) return;
    // The next time is set before the move is tried, so when no mesh point is found the bot waits
    // out the usual delay instead of searching every frame.
    OnChangeDestination();
    if (mover) mover->MoveToRandomPosition();
}

void BotTarnwick::OnChangeDestination() {
    nextTimeChangeDest =
        engine::Time::time() + engine::Random::Range(minTimeDelayChangeDestination, maxTimeDelayChangeDestination);
}

void BotTarnwick::StopMove() {
    if (mover) mover->StopMove();
}

void BotTarnwick::OnStopMove() {
    if (!CanActing()) return;
    PauseFootStep();
    Play(MainAnimationController, CharacterAnimState::Idle);
}

void BotTarnwick::OnStartMove() {
    if (!CanActing()) return;
    if (moveAudio) moveAudio->UnPause();
    Play(MainAnimationController, CharacterAnimState::Run);
}

// Scales the bar along x by the share of health left: 30 of 120 gives 0.25. Without data, or with
// a full value of zero, the bar is empty rather than divided by zero.
void BotTarnwick::UpdateHP(float hp) {
    if (!hpBar) return;
    const float full = CurrentData ? CurrentData->HP : 0.0f;
    hpBar->SetLocalScale({full > 0.0f ? hp / full : 0.0f, 1.0f, 1.0f});
}

void BotTarnwick::KnockBack(CharacterTarnwick* agent) {
    // A second push during a knock-back is ignored, so the first one's finish step is the only one
    // pending.
    if (!isActiving || isKnockingBack) return;
    isAttacking = false;
    Play(MainAnimationController, CharacterAnimState::Idle);
    isKnockingBack = true;
    if (attacker) attacker->Active(false);
    // Undoes the state set above: attacker on, flag cleared, movement stopped. The mover gets it
    // as a callback; without a mover it runs at once, so the flag cannot stay set.
    auto finish = [self = engine::Handle<BotTarnwick>(this)] {
        BotTarnwick* b = self.Get();
        if (!b) return;
        if (b->attacker) b->attacker->Active(true);
        b->isKnockingBack = false;
        b->StopMove();  // where the knock-back left it, not the knock-back's target
    };
    if (mover)
        mover->KnockBack(agent ? agent->transform() : transform(), kKnockBackRange, finish);
    else
        finish();
}

void BotTarnwick::BeKilled(CharacterTarnwick* agent) {
    if (!IsAlive) return;
    CharacterTarnwick::BeKilled(agent);
    // The pending reload dies with the bot. Revive sees CanReload still false and starts it
    // afresh.
    StopCoroutine(reload_);
    reload_ = {};
    Show(deadMiniMapIcon, true);
    if (miniMapIcon) miniMapIcon->SetEnabled(false);
    // The call is virtual, so a subclass's own clean-up runs too. It comes before the ragdoll
    // starts, so the collider and mover are already off when the body falls.
    StopPlay();
    if (hpBar && hpBar->parent() && hpBar->parent() != &transform()) Show(hpBar->parent()->gameObject(), false);
    if (ragDoll) {
        ragDoll->TurnOnOff(true);
        ragDoll->AddForce(kDeathImpulse, engine::ForceMode::Impulse);
    } else {
        Play(MainAnimationController, CharacterAnimState::Die);
    }
    // The cleanup timer is restarted from this death, giving the body its full two seconds before
    // it is hidden.
    StopCoroutine(deathCleanup_);
    deathCleanup_ = StartCoroutine(DeathCleanup(engine::Handle<BotTarnwick>(this)));
}

void BotTarnwick::StopPlay() {
    ActiveCollider(false);
    if (mover) mover->Active(false);
}

void BotTarnwick::Win() {
    CharacterTarnwick::Win();
    StopPlay();
    Play(MainAnimationController, CharacterAnimState::Win);
}

void BotTarnwick::OnCatchPlayer() {
    if (CameraControllerTarnwick* rig = CameraControllerTarnwick::Ins()) rig->SetCameraFollow(FaceCFT(), true, true);
    Play(MainAnimationController, CharacterAnimState::Found);
    if (mover) mover->Active(false);
    isActiving = false;
}

void BotTarnwick::Revive() {
    StopCoroutine(deathCleanup_);
    deathCleanup_ = {};
    CharacterTarnwick::Revive();
    StartPlay();
    // Back in play: the bar and marker as at the start, the dead marker gone.
    if (hpBar && hpBar->parent() && hpBar->parent() != &transform()) Show(hpBar->parent()->gameObject(), true);
    Show(deadMiniMapIcon, false);
    SetSideLook(CurrentTeam == UserTeam());
    UpdateHP(curHP);
    // A reload cut short by the death starts again.
    if (!CanReload) Reload();
}

// The ragdoll is looked up on the model's own object and may be missing, in which case a death
// plays the Die animation instead.
void BotTarnwick::GetAnimationController(CharacterModelTarnwick* model) {
    CharacterTarnwick::GetAnimationController(model);
    ragDoll = model ? model->GetComponent<RagDollTarnwick>() : nullptr;
}

void BotTarnwick::Reload() {
    CharacterTarnwick::Reload();
    // Only one reload runs at a time: a new request discards the old wait and counts the full time
    // again, or zero seconds without weapon data.
    StopCoroutine(reload_);
    const float seconds = curWeaponData ? curWeaponData->ReloadTime : 0.0f;
    reload_ = StartCoroutine(ReloadAfter(engine::Handle<BotTarnwick>(this), seconds));
}

void BotTarnwick::SetSideLook(bool ally) {
    if (miniMapIcon) {
        miniMapIcon->SetColor(ally ? kAllyMarker : kEnemyMarker);
        // Only allies show on the minimap from the start; an enemy's marker is coloured but left
        // off.
        miniMapIcon->SetEnabled(ally);
    }
    // Sprite 0 is the ally's bar and sprite 1 the enemy's. If the list is too short the bar keeps
    // the sprite it has.
    const std::size_t look = ally ? 0 : 1;
    if (hpBarImage && look < hpBarSprite.size()) hpBarImage->SetSprite(hpBarSprite[look]);
}

// Counts a strike and decides whether a pause follows. The first leaves the count at 1. The second
// keeps it at 2 if the nearest opponent is the player, which starts the pause in Update; otherwise
// it returns to 0 and the bot may attack on.
void BotTarnwick::CountAttack() {
    numAttack += 1;
    const CharacterTarnwick* opponent = NearestOpponent.Get();
    if (numAttack > 1 && !(opponent && opponent->IsPlayer())) numAttack = 0;
}

void BotTarnwick::TurnAwayAfterStrike() {
    if (!CanActing()) return;
    // The move below skips the timer check in RandomMove, so the timer is renewed here to keep the
    // next wander from replacing this destination at once.
    OnChangeDestination();
    if (mover) mover->MoveToRandomPosition();
}
