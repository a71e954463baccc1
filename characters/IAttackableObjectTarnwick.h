#pragma once
#include "game/EnumsTarnwick.h"

namespace engine {
class Collider;
}

class CharacterTarnwick;

// Anything a weapon or a projectile can hit: characters and breakable boxes.
// Implemented by components; GetID is the implementing component's instance
// id, so an attacker can tell that the object it caught is still alive.
class IAttackableObjectTarnwick {
public:
    virtual ~IAttackableObjectTarnwick() = default;

    virtual int GetID() const = 0;
    virtual bool IsSlowDownWhenAttack() const = 0;
    // Whether the object may be targeted right now.
    virtual bool CanAttack() const = 0;
    // agent: the attacking character, may be null.
    virtual void BeAttacked(CharacterTarnwick* agent, float damage, AttackTypeTarnix type) = 0;

    // The attackable object a collider belongs to (its object or the nearest
    // ancestor carrying one); null when there is none.
    static IAttackableObjectTarnwick* Of(const engine::Collider& collider);
    // The live attackable object whose GetID is `id`, or null once it is gone.
    static IAttackableObjectTarnwick* FindLive(int id);
};
