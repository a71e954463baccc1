/*
 * Runs the player through a game: takes a role, spawns the body and arm models, waits out the
 * start, then passes input to the mover and rotator and reports health, bullets and weapon through
 * static events. A role call comes first, since ResetAllState and StartPlay use the team and the
 * models it sets up. IsAlive and isActiving gate the input, and StartSequence sets isActiving at a
 * different moment for each team. StopInput clears what is held at a death, a win and a reset.
 */
#include "characters/PlayerTarnwick.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "audio/AudioManager.h"
#include "characters/CharacterAnimationControllerTarnwick.h"
#include "characters/CharacterAttackerTarnwick.h"
#include "characters/CharacterFullBodyModelTarnwick.h"
#include "characters/CharacterModelTarnwick.h"
#include "characters/ModelRendererTarnwick.h"
#include "characters/PetTarnwick.h"
#include "characters/PlayerMoverTarnwick.h"
#include "characters/PlayerRotatorTarnwick.h"
#include "data/CharacterDataTarnwick.h"
#include "data/DataManagerTarnwick.h"
#include "data/HatDataTarnwick.h"
#include "data/LevelDataVelmora.h"
#include "data/PetDataTarnwick.h"
#include "data/SkinDataTarnwick.h"
#include "data/WeaponDataTarnwick.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "foundation/PoolObjects.h"
#include "game/vocabulary/ConstantsTarnwick.h"
#include "game/GamePlayControllerTarnwick.h"
#include "game/vocabulary/LayerConstantsTarnwick.h"
#include "input/CameraControllerTarnwick.h"
#include "input/DragController.h"
#include "input/NewJoystickController.h"

engine::StaticEvent<BoosterType> PlayerTarnwick::OnSkillCollect;
// Carries the current hit points, then the maximum.
engine::StaticEvent<float, float> PlayerTarnwick::OnHPChange;
// Carries the bullets loaded, then the size of the magazine.
engine::StaticEvent<int, int> PlayerTarnwick::OnBulletChange;
engine::StaticEvent<float> PlayerTarnwick::OnReload;
engine::StaticEvent<Team, std::shared_ptr<WeaponDataTarnwick>> PlayerTarnwick::OnWeaponChange;
// Invoked with 1 when the hint time runs out and with 0 after a reload.
engine::StaticEvent<int> PlayerTarnwick::TurnOnHand;

using FerroExtension::Common::PoolObjects;
using FerroExtension::Common::RecylableObject;

namespace {
// Seconds of play without starting an attack before the pointing hand is asked for.
constexpr float kHintSeconds = 20.0f;
// The camera rig's blend ends this long before the player's first-person phase starts.
constexpr float kCameraLead = 0.2f;
// Joystick values at most this long are no movement.
constexpr float kMinMovement = 0.01f;
// The arms hang this far below their holder (the holder sits as far above the view's pivot).
constexpr glm::vec3 kArmOffset{0.0f, -2.0f, 0.0f};
// The seeker's bare hands.
constexpr float kSeekerHandsDamage = 100.0f;
// Attack animation speed per attack-speed upgrade level.
constexpr float kAttackSpeedPerLevel = 0.05f;
// Healing: the first step this long after the last accepted hit, then one step per interval.
constexpr float kHealSeconds = 1.0f;
// The ground ray starts this far above the feet, so a floor the player stands exactly on is met.
constexpr float kGroundRayLift = 0.1f;
// The victory view waits this long in real time.
constexpr float kWinDelaySeconds = 1.0f;

void SetActive(engine::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

Team Opponent(Team t) { return t == Team::Hider ? Team::Seeker : Team::Hider; }

// The pool's template of that name, or null.
RecylableObject* TemplateOf(const std::string& name) {
    engine::GameObject* t = name.empty() ? nullptr : engine::PrefabRegistry::GetTemplate(name);
    return t ? t->GetComponent<RecylableObject>() : nullptr;
}
}  // namespace

// With a rig time of 1 s this gives 0.8 s. It is 0 without a rig or when the rig's time is below
// the lead, so the wait is never negative.
float PlayerTarnwick::timeChangeCamera() const {
    CameraControllerTarnwick* rig = CameraControllerTarnwick::Ins();
    return rig ? std::max(0.0f, rig->TimeChangeCamera() - kCameraLead) : 0.0f;
}

// An HP of 100 with a multiplier of 1.5 gives 150; without data it is 0, which also keeps Heal
// from running.
float PlayerTarnwick::MaxHP() const { return CurrentData ? CurrentData->HP * CurrentData->PlayerHPMultiply : 0.0f; }

void PlayerTarnwick::Awake() {
    CharacterTarnwick::Awake();
    mover = GetComponent<PlayerMoverTarnwick>();
    rotator = GetComponent<PlayerRotatorTarnwick>();
    // Read once here: switching useKeyboard off later does not subscribe to the joystick.
    if (!useKeyboard)
        moveToken_ = NewJoystickController::OnChangeInput.Add([this](glm::vec2 v) {
            // Stored before OnChangeMovementInput can refuse it, so a stick already held when play
            // opens still counts: StartSequence replays it.
            heldMovement_ = v;
            OnChangeMovementInput(v);
        });
    rotateToken_ = DragController::OnChangeInput.Add([this](glm::vec2 v) { OnChangeRotationInput(v); });
    // Looks the rig up at each call, so a rig created after the player is still found.
    followFirstPersonAnchor = [](engine::Transform& anchor) {
        if (CameraControllerTarnwick* rig = CameraControllerTarnwick::Ins()) rig->SetCameraFollow(&anchor, true, false);
    };
}

void PlayerTarnwick::OnDestroy() {
    // The handlers hold a bare this, so they must be gone before the player is, or the next input
    // would call into a destroyed object.
    if (moveToken_) NewJoystickController::OnChangeInput.Remove(moveToken_);
    if (rotateToken_) DragController::OnChangeInput.Remove(rotateToken_);
    moveToken_ = rotateToken_ = 0;
    CharacterTarnwick::OnDestroy();
}

void PlayerTarnwick::Update() {
    // The mover and the rotator update on their own and keep their last input, so returning alone
    // would leave them going. The test keeps StopInput from running again once everything is at
    // rest.
    if (!IsAlive || !isActiving) {
        // Nothing that was held when play stopped keeps moving or turning the player.
        if (isMoving || (mover && mover->characterMoveVect != glm::vec3(0.0f)) ||
            (rotator && rotator->targetAngle != glm::vec2(0.0f)))
            StopInput();
        return;
    }
    CheckGround();
    if (useKeyboard)
        OnChangeMovementInput({engine::Input::GetAxis("Horizontal"), engine::Input::GetAxis("Vertical")});
    if (devKeys) {
        if (engine::Input::GetKeyDown(engine::KeyCode::Alpha1) && rangedWeaponData) CollectWeapon(rangedWeaponData);
        if (engine::Input::GetKeyDown(engine::KeyCode::K)) {
            BeKilled(nullptr);
            // A player just killed must not jump or be given a hint in the same frame.
            return;
        }
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) Jump();
    timeToShowHint += engine::Time::deltaTime();
    if (timeToShowHint >= kHintSeconds) {
        timeToShowHint = 0.0f;
        TurnOnHand.Invoke(1);
    }
}

// Finds the moment of landing by comparing this frame's ground ray with the last one, and ends the
// jump there.
void PlayerTarnwick::CheckGround() {
    const glm::vec3 origin = transform().position() + glm::vec3(0.0f, kGroundRayLift, 0.0f);
    // The ray is lengthened by the same lift it starts with, so it still reaches exactly
    // groundCheckDistance below the feet.
    const bool hit = engine::Physics::Raycast(origin, {0.0f, -1.0f, 0.0f}, groundCheckDistance + kGroundRayLift,
                                              groundCheckMask);
    // In the first frames of a jump the ray still meets the floor. isOnGround is still true then,
    // so the jump cannot end until one frame has missed the ground.
    if (hit && mover && mover->IsJumping && !isOnGround) {
        engine::Debug::Log("End jump");
        mover->EndJump();
        // Undoes what Jump did to the collider, now that the capsule is off again.
        ActiveCollider(true);
        if (isMoving && moveAudio) moveAudio->UnPause();
    }
    // Stored last, because the landing test above needs the previous frame's value.
    isOnGround = hit;
}

// Replaces both models with those of the new data and dresses them. Each spawn may fail: a missing
// template just leaves that model null, and the rest goes on without it.
void PlayerTarnwick::SetData(std::shared_ptr<CharacterDataTarnwick> data, bool canOpenDoor) {
    timeToShowHint = 0.0f;
    CharacterTarnwick::SetData(data, canOpenDoor);
    // Starts at full health, and the event gives listeners the new maximum too.
    curHP = MaxHP();
    UpdateHP(curHP);

    PoolObjects* pool = PoolObjects::Ins();
    if (currentFullBodyModel && pool) pool->DestroyObject(currentFullBodyModel);
    currentFullBodyModel = nullptr;
    fullBodyAnimationControl = nullptr;
    if (currentArmModel && pool) pool->DestroyObject(currentArmModel);
    currentArmModel = nullptr;
    // These three are cleared along with the arm model just given back, so nothing keeps using a
    // pooled object through them.
    MainAnimationController = nullptr;
    AnimationEventTrigger = nullptr;
    attacker = nullptr;
    isMoving = false;
    // Without data or a pool the player stays without models, and all the pointers to them are
    // already null.
    if (!CurrentData || !pool) return;
    // Models wake up under active holders (ResetAllState hides them again).
    SetActive(fullBodyParent, true);
    SetActive(armParent, true);

    if (RecylableObject* t = TemplateOf(CurrentData->FullBodyPrefab))
        currentFullBodyModel = pool->SpawnObject<CharacterFullBodyModelTarnwick>(
            t, fullBodyParent ? &fullBodyParent->transform() : &transform());
    // Prefers the animator the model names and searches its children, inactive ones too, only when
    // it names none.
    if (currentFullBodyModel)
        fullBodyAnimationControl = currentFullBodyModel->animator
                                       ? currentFullBodyModel->animator
                                       : currentFullBodyModel->GetComponentInChildren<CharacterAnimationControllerTarnwick>(true);

    if (RecylableObject* t = TemplateOf(CurrentData->ArmPrefab))
        currentArmModel = pool->SpawnObject<CharacterModelTarnwick>(t, armParent ? &armParent->transform() : &transform());
    if (currentArmModel) {
        currentArmModel->transform().SetLocalPosition(kArmOffset);
        // Needs the arm model just spawned, since the old animation controller was cleared above.
        GetAnimationController(currentArmModel);
    }

    if (CurrentData->IsHuman) {
        DataManagerTarnwick* store = DataManagerTarnwick::Ins();
        // The cast gives null when the item on record is of another type, which then counts as
        // having none.
        auto skin = store ? std::dynamic_pointer_cast<SkinDataTarnwick>(store->CurrentInventory(InventoryType::Skin)) : nullptr;
        auto hat = store ? std::dynamic_pointer_cast<HatDataTarnwick>(store->CurrentInventory(InventoryType::Hat)) : nullptr;
        if (currentFullBodyModel) {
            if (skin && currentFullBodyModel->MainRenderer()) currentFullBodyModel->MainRenderer()->SetRendererMainTexture(*skin);
            // Called with null as well, to take a hat off; without a skin, by contrast, the
            // texture is left as it is.
            currentFullBodyModel->SetHat(hat.get());
        }
        if (currentArmModel && currentArmModel->MainRenderer()) {
            ModelRendererTarnwick* arms = currentArmModel->MainRenderer();
            if (skin) arms->SetRendererMainTexture(*skin);
            arms->SetHat(hat.get());
            // The arms may be a reused copy, so the scan layer and the see-through look of an
            // earlier use are undone here.
            arms->TurnOnOffScan(false, true);
            arms->SetVisible(true);
        }
    } else if (currentArmModel) {
        // The arms of a character that is not human are its weapon: they get the fixed damage and
        // the range from the data, and no skin or hat.
        currentArmModel->SetSeeker(kSeekerHandsDamage, CurrentData->BaseAttackRange);
    }
}

void PlayerTarnwick::SetSeekerRole(std::shared_ptr<CharacterDataTarnwick> data) {
    // Set before SetData and before the attacker is set up, so that whatever they do by team sees
    // the new one.
    CurrentTeam = Team::Seeker;
    // Bare hands: nothing of the last hider game's magazine may count their strikes.
    curWeaponData = nullptr;
    curBulletNum = 0;
    numBulletAdds = 0;
    SetData(std::move(data), true);
    // Has to follow SetData, which spawns the arm model passed here; it is null when that spawn
    // failed.
    GetWeapon(currentArmModel);
    using L = LayerConstantsTarnwick;
    gameObject()->SetLayer(L::SEEKER_LAYER);
    // Done last, because SetData clears attacker and layers set earlier would be lost with it.
    if (attacker) attacker->SetLayer({L::OBSTACLE_LAYER, L::HIDER_LAYER, L::ITEM_LAYER});
    SetActive(fullBodyParent, true);
}

void PlayerTarnwick::SetHiderRole(std::shared_ptr<WeaponDataTarnwick> weapon) {
    // Comes first: EquipWeapon below passes CurrentTeam on to OnWeaponChange.
    CurrentTeam = Team::Hider;
    numBulletAdds = 0;
    gameObject()->SetLayer(LayerConstantsTarnwick::HIDER_LAYER);
    SetData(hunterModelData, true);
    // Comes after SetData, which drops the attacker and the models of the last role.
    EquipWeapon(std::move(weapon), false);
    SetActive(fullBodyParent, true);
}

// For a new game only. Revive calls ResetForPlay directly and so keeps both counters.
void PlayerTarnwick::ResetAllState(const glm::vec3& startPosition) {
    ResetForPlay(startPosition);
    // A new game: the skill's extra bullets and the kill count belong to the last one.
    numBulletAdds = 0;
    killsThisGame = 0;
}

// Brings the player back to a still, hidden and visible-when-shown state at the position given,
// ready for StartPlay. Shared by a new game and a revival.
void PlayerTarnwick::ResetForPlay(const glm::vec3& position) {
    StopInput();
    // A sequence left waiting would wake up in the next round and move the camera, swap the models
    // or unlock the player too early.
    if (start_) StopCoroutine(start_);
    if (win_) StopCoroutine(win_);
    if (healIE) StopCoroutine(healIE);
    start_ = win_ = healIE = {};
    CharacterTarnwick::ResetAllState(position);
    ActiveCollider(true);
    SetActive(fullBodyParent, false);
    SetActive(armParent, false);
    if (mover) {
        if (mover->characterController) mover->characterController->SetEnabled(false);
        mover->IsJumping = false;
        // The agent stays off until StartSequence calls ResetMovementSpeed, whose Active(true)
        // warps it to the position set below.
        mover->Active(false);
    }
    transform().SetPosition(position);
    // The turning speed depends on the team, so the role must be set before the reset.
    if (rotator) rotator->ResetAngle(CurrentTeam);
    isSlowDownAttack = false;
    // The look too, not only the flag: a see-through booster of the last game ends here.
    SetVisible(true);
}

// Goes straight to the mover and the rotator, since the input handlers refuse everything once the
// player is dead or inactive. The zero report also drops the turn the rotator still had pending.
void PlayerTarnwick::StopInput() {
    if (mover) mover->OnChangeMovementInput(0.0f, 0.0f);
    if (rotator) rotator->SetTargetAngle(glm::vec2(0.0f));
    if (isMoving) {
        isMoving = false;
        PauseFootStep();
    }
}

void PlayerTarnwick::StartPlay() {
    // Two sequences at once would set the locks and the camera against each other.
    if (start_) StopCoroutine(start_);
    start_ = StartCoroutine(StartSequence());
}

// Runs the start in two waits. After the camera wait a hider may move but not yet attack; after
// the second wait the attack lock opens and a seeker gets control as well. In a tutorial the
// second wait is left out.
engine::Coroutine PlayerTarnwick::StartSequence() {
    CheckAndCreatePet();
    SetAttackSpeed();
    if (mover) mover->ResetMovementSpeed();
    if (CameraControllerTarnwick* rig = CameraControllerTarnwick::Ins())
        rig->SetCameraFollow(currentArmModel ? currentArmModel->FpsCFT() : nullptr, true, true);
    // Stays locked through both waits, also for a hider who is already moving.
    isLockedAttack = true;
    SetVisible(true);
    if (attacker) attacker->Active(false);
    // Read once, so both waits use the same value and together last TIME_BLIND_FOLD seconds even
    // if the rig changes meanwhile.
    const float change = timeChangeCamera();
    co_await engine::WaitForSeconds{change};

    // The view is now in first person: the arms are shown and the body, which would be in the way,
    // is hidden.
    SetActive(armParent, true);
    SetActive(fullBodyParent, false);
    if (CurrentTeam == Team::Hider) {
        isActiving = true;
        if (attacker) attacker->Active(true);
        // Must follow isActiving, or the input would be refused. It starts a player moving whose
        // stick was held during the wait and has sent no change since.
        OnChangeMovementInput(heldMovement_);
    }
    GamePlayControllerTarnwick* game = GamePlayControllerTarnwick::Ins();
    const bool tutorial = game && game->CurrentLevelData && game->CurrentLevelData->IsTutorial;
    // With 0.8 s already spent on the camera, this waits TIME_BLIND_FOLD - 0.8 s more.
    if (!tutorial) co_await engine::WaitForSeconds{static_cast<float>(ConstantsTarnwick::TIME_BLIND_FOLD) - change};

    isLockedAttack = false;
    if (CurrentTeam == Team::Seeker) {
        isActiving = true;
        if (attacker) attacker->Active(true);
        if (MainAnimationController) MainAnimationController->ChangeAnimation(CharacterAnimState::Idle);
        OnChangeMovementInput(heldMovement_);
    }
}

void PlayerTarnwick::CheckAndCreatePet() {
    if (!pet) return;
    DataManagerTarnwick* store = DataManagerTarnwick::Ins();
    pet->Setup(&transform(),
               store ? std::dynamic_pointer_cast<PetDataTarnwick>(store->CurrentInventory(InventoryType::Pet)) : nullptr);
}

void PlayerTarnwick::SetAttackSpeed() {
    const int level = DataManagerTarnwick::Ins() ? DataManagerTarnwick::Ins()->AttackSpeedLevel() : 0;
    // Level 4 gives 1 + 0.05 * 4 = 1.2 times the normal speed.
    if (MainAnimationController)
        MainAnimationController->SetAttackSpeed(1.0f + kAttackSpeedPerLevel * static_cast<float>(level));
}

void PlayerTarnwick::OnChangeMovementInput(glm::vec2 v) {
    if (!IsAlive || !isActiving) return;
    // The mover gets each input, but sound and animation below change only when moving starts or
    // stops; restarting them at each report would break them up.
    if (mover) mover->OnChangeMovementInput(v.x, v.y);
    if (glm::length(v) > kMinMovement) {
        if (isMoving) return;
        if (moveAudio) moveAudio->UnPause();
        isMoving = true;
        // While an attack plays, isMoving alone records the change and the attack animation is not
        // cut off.
        if (!isAttacking && MainAnimationController) MainAnimationController->ChangeAnimation(CharacterAnimState::Run);
    } else if (isMoving) {
        isMoving = false;
        PauseFootStep();
        if (!isAttacking && MainAnimationController) MainAnimationController->ChangeAnimation(CharacterAnimState::Idle);
    }
}

void PlayerTarnwick::OnChangeRotationInput(glm::vec2 v) {
    if (!IsAlive || !isActiving) return;
    if (rotator) rotator->SetTargetAngle(v);
}

void PlayerTarnwick::Jump() {
    // Without a character controller mover->Jump does nothing. The collider would then be switched
    // off with no jump whose landing could bring it back, so such a jump is refused here.
    if (!IsAlive || !isActiving || !mover || mover->IsJumping || !mover->characterController) return;
    if (moveAudio) moveAudio->UnPause();
    mover->Jump();
    // In the air the character controller's capsule is the player's shape.
    ActiveCollider(false);
}

void PlayerTarnwick::StartAttack() {
    CharacterTarnwick::StartAttack();
    timeToShowHint = 0.0f;
}

void PlayerTarnwick::OnAttackEvent() {
    CharacterTarnwick::OnAttackEvent();
    if (GamePlayControllerTarnwick* game = GamePlayControllerTarnwick::Ins()) game->SoftVibrate();
    const int bulletNum = curWeaponData ? curWeaponData->BulletNum : 0;
    // Only a hider has a magazine. With BulletNum 30 and 10 extra bullets, the size reported is
    // 40.
    if (CurrentTeam == Team::Hider) OnBulletChange.Invoke(curBulletNum, bulletNum + numBulletAdds);
    // A hider's sound comes from the weapon, a seeker's from the character's own data; no weapon,
    // no data or an empty name means silence.
    const std::string clip = CurrentTeam == Team::Hider ? (curWeaponData ? curWeaponData->AttackClip : std::string())
                                                        : (CurrentData ? CurrentData->BaseAttackClip : std::string());
    if (!clip.empty()) CharacterSoundTarnwick::OneShot(soundSink, clip, transform().position(), CharacterSoundTarnwick::kDistance);
}

void PlayerTarnwick::Reload() {
    CharacterTarnwick::Reload();
    OnReload.Invoke(curWeaponData ? curWeaponData->ReloadTime : 0.0f);
}

void PlayerTarnwick::Reloaded() {
    CharacterTarnwick::Reloaded();
    if (AudioManager* audio = AudioManager::Ins()) audio->PlaySFX(2, false, nullptr);
    // Added after the base call, on top of its count: if that leaves 30 and 10 are extra, the
    // event reports 40 of 40.
    curBulletNum += numBulletAdds;
    const int bulletNum = curWeaponData ? curWeaponData->BulletNum : 0;
    OnBulletChange.Invoke(curBulletNum, bulletNum + numBulletAdds);
    TurnOnHand.Invoke(0);
}

void PlayerTarnwick::AddExtraBullet(int n) {
    // Replaces the earlier number rather than adding to it. The loaded bullets do not change until
    // the next reload: 12 loaded of 30 with n = 10 is reported as 12 of 40.
    numBulletAdds = n;
    OnBulletChange.Invoke(curBulletNum, n + (curWeaponData ? curWeaponData->BulletNum : 0));
}

void PlayerTarnwick::ResetExtraBullet() {
    // Bullets already loaded are kept, so the count reported can be above the size beside it.
    numBulletAdds = 0;
    OnBulletChange.Invoke(curBulletNum, curWeaponData ? curWeaponData->BulletNum : 0);
}

// Accepts any type. The invisibility and speed boosters act here; the others only raise the event.
bool PlayerTarnwick::CollectBooster(BoosterType type) {
    if (type == BoosterType::Invisible) SetVisible(false);
    else if (type == BoosterType::Speed) SetBoosterSpeed(true);
    OnSkillCollect.Invoke(type);
    return true;
}

bool PlayerTarnwick::CollectWeapon(std::shared_ptr<WeaponDataTarnwick> data) {
    return CharacterTarnwick::CollectWeapon(std::move(data));
}

void PlayerTarnwick::EquipWeapon(std::shared_ptr<WeaponDataTarnwick> data, bool setCameraFollow) {
    // Passes a copy of the pointer rather than moving it, because both events below still read it.
    // A null weapon is reported with a magazine of 0.
    CharacterTarnwick::EquipWeapon(data, setCameraFollow);
    OnWeaponChange.Invoke(CurrentTeam, data);
    OnBulletChange.Invoke(curBulletNum, data ? data->BulletNum : 0);
}

void PlayerTarnwick::KilledOpponent(CharacterTarnwick& victim) {
    // Bullets meet team-mates too (the side is not checked on a hit): only the other side's deaths are kills.
    if (!victim.IsPlayer() && victim.CurrentTeam != CurrentTeam) ++killsThisGame;
}

void PlayerTarnwick::SetVisible(bool visible) {
    // More than a look: BeAttacked reads this flag, and a hit on an invisible player neither
    // vibrates nor restarts the healing.
    IsVisible = visible;
    if (currentArmModel && currentArmModel->MainRenderer()) currentArmModel->MainRenderer()->SetVisible(visible);
    if (weaponRenderer) weaponRenderer->SetVisible(visible);
}

void PlayerTarnwick::SetBoosterSpeed(bool on) {
    engine::Debug::Log(on ? "OnEndSpeedSkillTrue" : "OnEndSpeedSkillFalse");
    if (mover) mover->SetBoosterSpeed(on);
}

void PlayerTarnwick::BeAttacked(CharacterTarnwick* agent, float damage, AttackTypeTarnix type) {
    // Taken before the base call, which can change both: afterwards a killing hit would look like
    // one on a player already dead.
    const bool accepted = IsVisible && IsAlive;
    CharacterTarnwick::BeAttacked(agent, damage, type);
    // The hit may have killed the player, and healing must not start on the dead.
    if (!accepted || !IsAlive) return;
    if (GamePlayControllerTarnwick* game = GamePlayControllerTarnwick::Ins()) game->SoftVibrate();
    // Each accepted hit starts the delay again: after hits at 0 s and 0.6 s, the first step comes
    // at 1.6 s.
    if (healIE) StopCoroutine(healIE);
    healIE = StartCoroutine(Heal());
}

// With 90 of 100 hit points and HealNum 8, it gives 98 after 1 s and 100 after 2 s, then ends at
// the check a second later. The data is tested again after each wait, since it may have changed
// meanwhile.
engine::Coroutine PlayerTarnwick::Heal() {
    co_await engine::WaitForSeconds{kHealSeconds};
    while (CurrentData && CurrentData->HealNum > 0.0f && curHP < MaxHP()) {
        // The last step is cut to what is missing, so healing stops exactly at the maximum.
        curHP = std::min(MaxHP(), curHP + CurrentData->HealNum);
        UpdateHP(curHP);
        co_await engine::WaitForSeconds{kHealSeconds};
    }
}

void PlayerTarnwick::UpdateHP(float hp) { OnHPChange.Invoke(hp, MaxHP()); }

void PlayerTarnwick::BeKilled(CharacterTarnwick* agent) {
    StopInput();
    // A healing step after this would raise the hit points of a dead player.
    if (healIE) StopCoroutine(healIE);
    healIE = {};
    CharacterTarnwick::BeKilled(agent);
    if (mover) {
        if (mover->IsJumping) mover->EndJump();
        // Must come after EndJump, which switches the agent back on.
        mover->Active(false);
    }
    ActiveCollider(false);
    SetActive(armParent, false);
    // Null when nobody did it, as with the developer key.
    if (agent) agent->OnCatchPlayer();
    // The game goes to the other team: a dead hider means the seekers win.
    if (GamePlayControllerTarnwick* game = GamePlayControllerTarnwick::Ins()) game->FinishGame(Opponent(CurrentTeam));
}

void PlayerTarnwick::Win() {
    StopInput();
    StopPlay();
    if (win_) StopCoroutine(win_);
    win_ = StartCoroutine(WinSequence());
}

engine::Coroutine PlayerTarnwick::WinSequence() {
    // Real time, so that the wait is one second even if the game is slowed or paused; the normal
    // time scale is put back just after it.
    co_await engine::WaitForSecondsRealtime{kWinDelaySeconds};
    engine::Time::SetTimeScale(1.0f);
    // The reverse of the start: the arms go and the whole body is shown for the camera outside.
    SetActive(armParent, false);
    SetActive(fullBodyParent, true);
    FaceTheLight();
    if (CameraControllerTarnwick* rig = CameraControllerTarnwick::Ins())
        rig->SetCameraFollow(WinCloseUpAnchor(), true, false);
    if (fullBodyAnimationControl) fullBodyAnimationControl->ChangeAnimation(CharacterAnimState::Win);
}

void PlayerTarnwick::FaceTheLight() {
    // Cheering with the light behind would leave the face in shadow.
    const engine::Light* light = engine::Light::main();
    if (!light) return;
    // A light's forward is the way its rays travel, so the opposite points to the light. Forward
    // (0.6, -0.8, 0) becomes (-0.6, 0, 0) once flattened, which keeps the player upright.
    glm::vec3 toLight = -light->transform().forward();
    toLight.y = 0.0f;
    // A light straight overhead leaves nothing after flattening, and normalising that would give
    // no usable direction; the player keeps facing as before.
    if (glm::dot(toLight, toLight) < 1e-6f) return;
    transform().SetRotation(engine::LookRotation(glm::normalize(toLight)));
}

// Gives the camera a point in front of the head, derived from the model's face anchor. It falls
// back on that anchor itself when it has no parent, and on null without a body model.
engine::Transform* PlayerTarnwick::WinCloseUpAnchor() {
    engine::Transform* face = currentFullBodyModel ? currentFullBodyModel->FaceCFT() : nullptr;
    if (!face || !face->parent()) return face;
    engine::Transform* head = face->parent();
    // Created once under the head and found again on later wins, so a reused model does not
    // collect copies.
    engine::Transform* anchor = head->Find("WinCloseUp");
    if (!anchor) anchor = &engine::GameObject::Create("WinCloseUp", head)->transform();
    // Nearer than the face anchor and below it, level with the head: the head fills the
    // upper middle of the view, behind the win screen's title and bar, the body below.
    const glm::vec3 at = face->localPosition();
    // Scales with the face anchor's distance: from (0, 0.1, 1) it becomes (0, -0.06, 0.72).
    anchor->SetLocalPosition({at.x, at.y - 0.16f * at.z, 0.72f * at.z});
    // Half a turn about the vertical axis, so the camera looks back at the head instead of away
    // from it.
    anchor->SetLocalRotation(glm::quat(glm::vec3(0.0f, glm::radians(180.0f), 0.0f)));
    return anchor;
}

// Starts play again in place with the same role, models, extra bullets and kills, because neither
// SetData nor ResetAllState runs.
void PlayerTarnwick::Revive() {
    if (attacker) attacker->ResetState();
    // Where it stands, with the hit points of a fresh start.
    ResetForPlay(transform().position());
    // Set after the reset, so that whatever the reset did to the hit points does not last.
    curHP = MaxHP();
    UpdateHP(curHP);
    SetActive(armParent, true);
    // A seeker has bare hands and no weapon to take up again.
    if (CurrentTeam == Team::Hider && curWeaponData) EquipWeapon(curWeaponData, false);
    // Goes through the whole start again, with the camera wait and the attack lock.
    StartPlay();
}
