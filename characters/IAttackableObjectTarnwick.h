#pragma once
#include "engine/core/Handle.h"
#include "game/vocabulary/EnumsTarnwick.h"

namespace engine {
class Collider;
}

class CharacterTarnwick;

// Anything a weapon or a projectile can hit: characters and breakable boxes.
// Implemented by components; GetID is the implementing component's instance
// id, unique among live objects.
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

    // A target held across frames: reads as null once its object is gone.
    class Ref {
    public:
        Ref() = default;
        Ref(IAttackableObjectTarnwick* target);
        IAttackableObjectTarnwick* Get() const { return object_.Get() ? target_ : nullptr; }

    private:
        engine::Handle<engine::Object> object_;
        IAttackableObjectTarnwick* target_ = nullptr;
    };
};
