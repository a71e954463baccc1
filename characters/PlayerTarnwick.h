#pragma once
#include <glm/vec2.hpp>
#include <memory>

#include "characters/CharacterTarnwick.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class CharacterModelTarnwick;
class ModelRendererTarnwick;
class PetTarnwick;
class PlayerMoverTarnwick;
class PlayerRotatorTarnwick;

// The user's character, seen in first person (arms and weapon in front of
// the camera; a full-body model around the first-person phase). One object
// for the whole run, in the main scene. Moves by the joystick event, turns by
// the drag event, attacks by itself, reaches the HUD only through its six
// single-listener static events.
class PlayerTarnwick : public CharacterTarnwick {
public:
    static engine::StaticEvent<BoosterType> OnSkillCollect;
    static engine::StaticEvent<float, float> OnHPChange;  // current, maximum hit points
    static engine::StaticEvent<int, int> OnBulletChange;  // in the magazine, magazine size with extra bullets
    static engine::StaticEvent<float> OnReload;           // reload time, seconds
    static engine::StaticEvent<Team, std::shared_ptr<WeaponDataTarnwick>> OnWeaponChange;
    static engine::StaticEvent<int> TurnOnHand;  // 1 after 20 s without an attack, 0 after a reload

    engine::Transform* winCFT = nullptr;
    engine::GameObject* armParent = nullptr;       // holder of the first-person arms
    engine::GameObject* fullBodyParent = nullptr;  // holder of the full-body model
    std::shared_ptr<CharacterDataTarnwick> hunterModelData;  // the hider role's record
    std::shared_ptr<WeaponDataTarnwick> rangedWeaponData;    // the developer key 1's weapon
    PetTarnwick* pet = nullptr;                              // may be null
    int groundCheckMask = 0;
    float groundCheckDistance = 1.2f;  // metres below the player's position
    bool useKeyboard = false;
    PlayerMoverTarnwick* mover = nullptr;
    PlayerRotatorTarnwick* rotator = nullptr;
    CharacterAnimationControllerTarnwick* fullBodyAnimationControl = nullptr;  // may be null
    ModelRendererTarnwick* weaponRenderer = nullptr;                          // may be null
    bool isSlowDownAttack = false;
    bool isMoving = false;
    int numBulletAdds = 0;
    bool isOnGround = true;
    float timeToShowHint = 0.0f;

    // Developer keys (1 weapon, K killed) are read only when set (--dev); Space always jumps.
    bool devKeys = false;

    PlayerMoverTarnwick* Mover() const { return mover; }
    PlayerRotatorTarnwick* Rotator() const { return rotator; }
    bool CanCollectWeapon() const { return CurrentTeam == Team::Hider; }
    float timeChangeCamera() const;
    // Maximum hit points: HP × PlayerHPMultiply of the current record (0 without one).
    float MaxHP() const;
    // Kills this player made in the current game (for the autoplay report).
    int killsThisGame = 0;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void SetData(std::shared_ptr<CharacterDataTarnwick> data, bool canOpenDoor) override;
    void SetSeekerRole(std::shared_ptr<CharacterDataTarnwick> data);
    void SetHiderRole(std::shared_ptr<WeaponDataTarnwick> weapon);
    void ResetAllState(const glm::vec3& startPosition) override;
    void StartPlay() override;
    void StartAttack() override;
    void OnAttackEvent() override;
    void Reload() override;
    void Reloaded() override;
    void AddExtraBullet(int n);
    void ResetExtraBullet();
    bool CollectBooster(BoosterType type) override;
    bool CollectWeapon(std::shared_ptr<WeaponDataTarnwick> data) override;
    // The core's, then OnWeaponChange and OnBulletChange.
    void EquipWeapon(std::shared_ptr<WeaponDataTarnwick> data, bool setCameraFollow) override;
    // Counts a bot of the other side this player killed into killsThisGame.
    void KilledOpponent(CharacterTarnwick& victim) override;
    void SetVisible(bool visible);
    void SetBoosterSpeed(bool on);
    void BeAttacked(CharacterTarnwick* agent, float damage, AttackTypeTarnix type) override;
    void UpdateHP(float hp) override;
    void BeKilled(CharacterTarnwick* agent) override;
    void Win() override;
    void Revive() override;
    void KnockBack(CharacterTarnwick*) override {}
    void GetStun(CharacterTarnwick*) override {}
    bool IsPlayer() const override { return true; }
    void Jump();

    void OnChangeMovementInput(glm::vec2 v);
    void OnChangeRotationInput(glm::vec2 v);

private:
    engine::Coroutine StartSequence();
    engine::Coroutine Heal();
    engine::Coroutine WinSequence();
    void CheckAndCreatePet();
    void SetAttackSpeed();
    void CheckGround();
    engine::CoroutineHandle healIE;
    engine::CoroutineHandle start_;
    engine::CoroutineHandle win_;
    void FaceTheLight();
    // The victory camera's anchor on the worn body's head; the face anchor when the head has no parent.
    engine::Transform* WinCloseUpAnchor();
    // Puts the player at `position` for play, keeping what belongs to the
    // game (extra bullets, kills): the part of ResetAllState a revive shares.
    void ResetForPlay(const glm::vec3& position);
    // Zero movement and rotation, whatever the play state.
    void StopInput();
    engine::EventToken moveToken_ = 0, rotateToken_ = 0;
    // The joystick's latest value, taken up when the player comes into play
    // (a held key reports only its changes).
    glm::vec2 heldMovement_{0.0f};
};
