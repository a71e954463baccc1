#pragma once
#include <functional>
#include <glm/vec3.hpp>
#include <memory>

#include "characters/CharacterSoundTarnwick.h"
#include "characters/IAttackableObjectTarnwick.h"
#include "engine/core/Handle.h"
#include "foundation/RecylableObject.h"
#include "game/vocabulary/EnumsTarnwick.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

class AnimationEventTriggerTarnwick;
class CharacterAnimationControllerTarnwick;
class CharacterAttackerTarnwick;
class CharacterDataTarnwick;
class CharacterFullBodyModelTarnwick;
class CharacterModelTarnwick;
class WeaponDataTarnwick;

// The base of every fighter: side, record, hit points, weapon and magazine,
// the attack cycle driven by the "Attack" and "EndAttack" animation events,
// death and visibility. A pooled object; the roster spawns and recycles it.
// Models, effects and sounds come from pools; records are shared and never
// written here.
class CharacterTarnwick : public FerroExtension::Common::RecylableObject, public IAttackableObjectTarnwick {
public:
    FerroExtension::Common::RecylableObject* killedEffect = nullptr;  // template; may be null
    std::shared_ptr<CharacterDataTarnwick> CurrentData;
    engine::Handle<CharacterTarnwick> NearestOpponent;  // written by the roster; may read as null
    bool CanReload = true;
    CharacterAnimationControllerTarnwick* MainAnimationController = nullptr;  // of the model that fights; may be null
    AnimationEventTriggerTarnwick* AnimationEventTrigger = nullptr;           // of that model; may be null
    bool CanOpenDoor = false;
    Team CurrentTeam = Team::Seeker;

    // The magazine and hit points, in the units of the records.
    float curHP = 0.0f;  // never below 0 after a hit
    int curBulletNum = 0;
    int CreateIndex = 0;
    bool IsLastCharacterInTeam = false;
    bool IsVisible = true;
    bool IsAlive = true;

    CharacterFullBodyModelTarnwick* currentFullBodyModel = nullptr;  // pooled child; may be null
    CharacterModelTarnwick* currentArmModel = nullptr;               // the player's arms only
    engine::Collider* mainCollider = nullptr;                        // may be null
    CharacterAttackerTarnwick* attacker = nullptr;                   // of the current weapon; may be null
    std::shared_ptr<WeaponDataTarnwick> curWeaponData;               // may be null
    float baseDamage = 0.0f;  // nothing reads it
    bool isActiving = false;  // in play: moves and attacks
    bool isKnockingBack = false;
    bool isAttacking = false;  // from StartAttack to the "Attack" or "EndAttack" event
    bool isLockedAttack = false;
    std::unique_ptr<CharacterSoundTarnwick::Loop> moveAudio;  // the footstep loop; may be null
    // Where this character's sounds go instead of the audio manager; not owned, may be null (the game's
    // characters leave it null). Set before SetData, which starts the footstep loop.
    CharacterSoundTarnwick* soundSink = nullptr;

    bool CanActing() const { return isActiving && IsAlive && !isAttacking && !isKnockingBack; }

    // The attackable-object interface.
    int GetID() const override { return GetInstanceID(); }
    bool IsSlowDownWhenAttack() const override { return IsLastCharacterInTeam; }
    bool CanAttack() const override { return IsVisible && IsAlive; }
    // The creation hook: finds the character's own collision shape.
    void Awake() override;
    virtual void SetData(std::shared_ptr<CharacterDataTarnwick> data, bool canOpenDoor);
    // The core ignores the position; subclasses place the character there.
    virtual void ResetAllState(const glm::vec3& startPosition);
    virtual void StartPlay() {}
    virtual void StartAttack();
    virtual void OnAttackEvent();
    virtual void OnEndAttackEvent();
    virtual void Revive();
    virtual void GetWeapon(CharacterModelTarnwick* model);
    virtual void GetAnimationController(CharacterModelTarnwick* model);
    virtual void Win() { StopPlay(); }
    virtual void Lose() { StopPlay(); }
    void BeAttacked(CharacterTarnwick* agent, float damage, AttackTypeTarnix type) override;
    virtual void UpdateHP(float hp) = 0;
    virtual void KnockBack(CharacterTarnwick* agent) = 0;
    virtual void GetStun(CharacterTarnwick* agent) = 0;
    virtual void BeKilled(CharacterTarnwick* agent);
    // Called on the character whose attack killed the player; nothing by default (a bot turns to the
    // camera).
    virtual void OnCatchPlayer() {}
    // Whether the weapon was equipped (a pick-up stays on the ground otherwise).
    virtual bool CollectWeapon(std::shared_ptr<WeaponDataTarnwick> data);
    virtual bool CollectBooster(BoosterType type) { return false; }
    // Requires the models to carry an attacker for the weapon's kind.
    virtual void EquipWeapon(std::shared_ptr<WeaponDataTarnwick> data, bool setCameraFollow);
    virtual void Reload();
    virtual void Reloaded();
    virtual bool IsPlayer() const { return false; }
    // This character has just killed `victim` (the core's BeKilled of a living victim, with this as agent).
    virtual void KilledOpponent(CharacterTarnwick& victim) {}

    void OnHitAttackableObject();
    void SetCreateIndex(int index) { CreateIndex = index; }
    void ActiveCollider(bool on);
    void SetNearestOpponent(CharacterTarnwick* opponent) { NearestOpponent = opponent; }
    void StopPlay();
    void SpawnFootStepAudio();
    void EquipRandomWeapon(bool isBot);
    void SetStartWeapon(std::shared_ptr<WeaponDataTarnwick> data) { EquipWeapon(std::move(data), false); }

    // Where EquipWeapon sends the first-person anchor when asked to make the
    // camera follow it (the player connects the camera rig); may be empty.
    std::function<void(engine::Transform& anchor)> followFirstPersonAnchor;

protected:
    void PauseFootStep();
};
