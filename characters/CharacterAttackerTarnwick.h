#pragma once
#include <functional>
#include <glm/vec3.hpp>
#include <initializer_list>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

class CharacterTarnwick;
class IAttackableObjectTarnwick;
class WeaponDataTarnwick;

// The attack component of a weapon on a character model: finds targets on
// every physics step while active, tells its owner, and deals the hit when
// the owner's attack animation reaches its "Attack" event. Its position and
// forward direction are those of its own object.
class CharacterAttackerTarnwick : public engine::Behaviour {
public:
    // A full-body model deals this share of a weapon's damage.
    static constexpr float kFullBodyDamageFactor = 0.8f;

    int attackLayer = 0;  // mask of the layers the hit tests see
    float range = 0.0f;   // metres
    // Raised whenever a hit test finds a valid target: the owner's OnHitAttackableObject.
    std::function<void()> OnAttackableObjectInRange;
    // Raised by the gun when it fires (the player's haptic hook); may be empty.
    std::function<void()> onAttack;
    engine::Handle<CharacterTarnwick> owner;  // credited with the hits; may read as null
    float damage = 0.0f;
    float bulletSpeed = 0.0f;  // metres per second
    glm::vec3 hitedPos{0.0f};  // where the last successful ray met its target (world)
    bool isActiving = false;

    virtual void DrawDebug() = 0;
    virtual void DetectAttack() = 0;
    virtual void Attack() = 0;
    virtual void SetOwner(CharacterTarnwick* newOwner);
    virtual void SetData(const WeaponDataTarnwick& data, bool isFullBody, std::function<void()> attackCallback);
    virtual void SetData(float newDamage, float attackRange);
    // Casts from this object along `direction` up to `range` on attackLayer.
    // The first shape met must be tagged "Attackable" and belong to an object
    // that CanAttack; then hitedPos is set, OnAttackableObjectInRange raised
    // and that object returned. Otherwise null.
    virtual IAttackableObjectTarnwick* Raycast(const glm::vec3& direction);
    virtual void ResetState() {}

    void Active(bool on) { isActiving = on; }
    void SetLayer(std::initializer_list<int> layers);
    void SetLayer(const std::vector<int>& layers);
    void StopAttack() { isActiving = false; }
    void ResumeAttack() { isActiving = true; }

    // The physics-step handler.
    void FixedUpdate() override;

protected:
    CharacterTarnwick* Owner() const;
    // False when no ray of Raycast along any of the directions can come back
    // with a target (nothing hittable near their paths): one bounds query
    // that lets most physics steps skip the rays. True proves nothing.
    bool MayHit(const std::vector<glm::vec3>& directions);
};
