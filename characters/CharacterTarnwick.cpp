/*
 * Runs a fighter's life from record to death. The attacker reports a target, which starts the
 * attack animation; that animation's "Attack" event then makes the attacker strike and uses up a
 * bullet, and the struck character takes the damage in BeAttacked. The attacker and the animation
 * components belong to pooled models, so they are fetched again when a weapon or model changes,
 * and their callbacks hold handles to the character. SetData comes before play, and EquipWeapon
 * needs the models in place.
 */
#include "characters/CharacterTarnwick.h"

#include "characters/AnimationEventTriggerTarnwick.h"
#include "characters/CharacterAnimationControllerTarnwick.h"
#include "characters/CharacterAttackerTarnwick.h"
#include "characters/CharacterFullBodyModelTarnwick.h"
#include "characters/CharacterModelTarnwick.h"
#include "data/CharacterDataTarnwick.h"
#include "data/DataManagerTarnwick.h"
#include "data/WeaponDataTarnwick.h"
#include "engine/core/Contract.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "foundation/PoolObjects.h"
#include "game/vocabulary/LayerConstantsTarnwick.h"

using FerroExtension::Common::PoolObjects;

void CharacterTarnwick::Awake() { mainCollider = GetComponent<engine::Collider>(); }

// A null record is accepted: hit points and base damage become 0 and the sound names stay empty.
// The record is stored first because SpawnFootStepAudio reads the clip from it.
void CharacterTarnwick::SetData(std::shared_ptr<CharacterDataTarnwick> data, bool canOpenDoor) {
    CurrentData = std::move(data);
    CanReload = true;
    curHP = CurrentData ? CurrentData->HP : 0.0f;
    CanOpenDoor = canOpenDoor;
    baseDamage = CurrentData ? CurrentData->BaseDamage : 0.0f;
    SpawnFootStepAudio();
}

void CharacterTarnwick::SpawnFootStepAudio() {
    const std::string clip = CurrentData ? CurrentData->BaseMoveClip : std::string();
    if (moveAudio) {
        // A character given a new record keeps its loop and changes the clip. SetClip has to come
        // before Play, which starts the clip set last.
        moveAudio->SetClip(clip);
        moveAudio->Play();
    } else {
        moveAudio = CharacterSoundTarnwick::StartLoop(soundSink, clip, transform(), CharacterSoundTarnwick::kDistance);
    }
    // Paused until a subclass reports movement.
    PauseFootStep();
}

void CharacterTarnwick::PauseFootStep() {
    if (moveAudio) moveAudio->Pause();
}

// Leaves isActiving false, so CanActing refuses attacks and pick-ups until play starts again. Hit
// points are not refilled here; SetData does that.
void CharacterTarnwick::ResetAllState(const glm::vec3&) {
    NearestOpponent = nullptr;
    isActiving = false;
    isAttacking = false;
    isKnockingBack = false;
    IsAlive = true;
}

void CharacterTarnwick::OnHitAttackableObject() {
    // CanActing is false while isAttacking is set, so targets reported during a swing do not
    // restart the animation.
    if (!isLockedAttack && CanActing()) StartAttack();
}

void CharacterTarnwick::StartAttack() {
    isAttacking = true;
    if (MainAnimationController) MainAnimationController->Attack();
}

void CharacterTarnwick::OnAttackEvent() {
    if (attacker) attacker->Attack();
    isAttacking = false;
    // The shot that empties the magazine starts the reload. With 3 bullets the count goes 2, 1, 0
    // and the third event calls Reload. A weapon whose BulletNum is 0 starts at 0, skips this
    // block and so never reloads.
    if (curBulletNum > 0) {
        --curBulletNum;
        if (curBulletNum == 0) Reload();
    }
}

void CharacterTarnwick::OnEndAttackEvent() { isAttacking = false; }

// Switches the attacker off for the length of the reload. The magazine stays at its old count
// until Reloaded fills it and switches the attacker on again.
void CharacterTarnwick::Reload() {
    if (attacker) attacker->Active(false);
    CanReload = false;
}

void CharacterTarnwick::Reloaded() {
    curBulletNum = curWeaponData ? curWeaponData->BulletNum : 0;
    if (attacker) attacker->Active(true);
    CanReload = true;
}

void CharacterTarnwick::Revive() {
    // Drops what the attacker remembers from before, such as targets a melee fan has caught, so
    // the revived character does not strike them. StartPlay comes last because ResetAllState
    // clears isActiving.
    if (attacker) attacker->ResetState();
    ResetAllState(transform().position());
    StartPlay();
}

// Takes whichever attacker the model has current, so the model must have been given its weapon
// first. A null model or a model without one leaves attacker null.
void CharacterTarnwick::GetWeapon(CharacterModelTarnwick* model) {
    attacker = model ? model->curAttacker : nullptr;
    if (!attacker) return;
    // Through a handle: the model may go back to the pool and outlive this character.
    attacker->OnAttackableObjectInRange = [self = engine::Handle<CharacterTarnwick>(this)] {
        if (CharacterTarnwick* c = self.Get()) c->OnHitAttackableObject();
    };
    attacker->SetOwner(this);
}

void CharacterTarnwick::GetAnimationController(CharacterModelTarnwick* model) {
    MainAnimationController = model ? model->GetComponentInChildren<CharacterAnimationControllerTarnwick>(true) : nullptr;
    AnimationEventTrigger = model ? model->GetComponentInChildren<AnimationEventTriggerTarnwick>(true) : nullptr;
    if (!AnimationEventTrigger) return;
    // Clearing drops every earlier owner's handlers (the driver registers its own again).
    AnimationEventTrigger->ClearEvents();
    const engine::Handle<CharacterTarnwick> self(this);
    // The handlers call virtual methods, so a subclass changes the attack cycle by overriding them
    // and needs no registration of its own.
    AnimationEventTrigger->RegisterEvent("Attack", [self] {
        if (CharacterTarnwick* c = self.Get()) c->OnAttackEvent();
    });
    AnimationEventTrigger->RegisterEvent("EndAttack", [self] {
        if (CharacterTarnwick* c = self.Get()) c->OnEndAttackEvent();
    });
}

void CharacterTarnwick::StopPlay() {
    isActiving = false;
    engine::Debug::Log("Stop play");
    PauseFootStep();
}

void CharacterTarnwick::BeAttacked(CharacterTarnwick* agent, float damage, AttackTypeTarnix type) {
    // Hidden or dead characters ignore hits entirely: no damage, no effect and no HP update.
    if (!IsVisible || !IsAlive) return;
    curHP -= damage;
    if (killedEffect)
        if (PoolObjects* pool = PoolObjects::Ins()) pool->SpawnObject(killedEffect, transform().position());
    // The attack type counts only when the hit uses up the hit points. From 100, a hit of 30
    // leaves 70 whatever its type; a hit of 120 gives -20, runs the reaction, and is then clamped
    // so that UpdateHP receives 0.
    if (curHP <= 0.0f) {
        switch (type) {
            case AttackTypeTarnix::Kill: BeKilled(agent); break;
            case AttackTypeTarnix::KnockBack: KnockBack(agent); break;
            case AttackTypeTarnix::Stun: GetStun(agent); break;
        }
    }
    if (curHP < 0.0f) curHP = 0.0f;
    UpdateHP(curHP);
}

void CharacterTarnwick::BeKilled(CharacterTarnwick* agent) {
    // Remembered before the flag is cleared, so a repeated call credits no second kill. The killer
    // is told after IsAlive is false and therefore sees a dead victim; killing oneself earns no
    // credit.
    const bool wasAlive = IsAlive;
    IsAlive = false;
    if (wasAlive && agent && agent != this) agent->KilledOpponent(*this);
    PauseFootStep();
    if (!CurrentData || CurrentData->BaseDieClip.empty()) return;
    const auto& clips = CurrentData->BaseDieClip;
    CharacterSoundTarnwick::OneShot(soundSink, clips[engine::Random::Range(0, static_cast<int>(clips.size()))], transform().position(),
                                    CharacterSoundTarnwick::kDistance);
}

bool CharacterTarnwick::CollectWeapon(std::shared_ptr<WeaponDataTarnwick> data) {
    // CanActing also refuses a pick-up in the middle of an attack, which keeps the weapon from
    // changing between the start of a swing and its event.
    if (!CanActing() || CurrentTeam != Team::Hider) return false;
    EquipWeapon(std::move(data), true);
    return true;
}

void CharacterTarnwick::EquipWeapon(std::shared_ptr<WeaponDataTarnwick> data, bool setCameraFollow) {
    ENGINE_FAIL_IF(!data, "'{}' was given no weapon record", gameObject()->name());
    curWeaponData = data;
    // Both models get the weapon before GetWeapon reads the current attacker from one of them.
    // When there are arms, their attacker is the one that fights, and the full body's is not
    // connected to this character here.
    if (currentFullBodyModel) currentFullBodyModel->SetWeapon(*data, true, IsPlayer(), nullptr);
    CharacterModelTarnwick* source = currentFullBodyModel;
    if (currentArmModel) {
        currentArmModel->SetWeapon(*data, false, IsPlayer(), nullptr);
        if (setCameraFollow && followFirstPersonAnchor && currentArmModel->FpsCFT())
            followFirstPersonAnchor(*currentArmModel->FpsCFT());
        source = currentArmModel;
    }
    GetWeapon(source);
    curBulletNum = data->BulletNum;
    ENGINE_FAIL_IF(!attacker, "'{}' equipped '{}' on a model with no attacker for it", gameObject()->name(),
                   data->DisplayName);
    using L = LayerConstantsTarnwick;
    // The layers the attacker is to work with are set before it is switched on, so its first
    // detection already uses them.
    attacker->SetLayer({L::OBSTACLE_LAYER, L::SEEKER_LAYER, L::ITEM_LAYER});
    attacker->Active(true);
}

void CharacterTarnwick::EquipRandomWeapon(bool isBot) {
    DataManagerTarnwick* store = DataManagerTarnwick::Ins();
    if (!store) return;
    EquipWeapon(store->GetRandomWeaponData(isBot), true);
}

void CharacterTarnwick::ActiveCollider(bool on) {
    if (mainCollider) mainCollider->SetEnabled(on);
}
