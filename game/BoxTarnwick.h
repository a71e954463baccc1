#pragma once
#include <memory>

#include "characters/IAttackableObjectTarnwick.h"
#include "foundation/RecylableObject.h"

namespace engine {
class AudioClip;
}

// A breakable box placed in a level. The first hit breaks it, whatever the
// damage; a broken box stays inactive for the rest of the scene and ignores
// further hits. Breaking may drop a weapon pick-up.
class BoxTarnwick : public FerroExtension::Common::RecylableObject, public IAttackableObjectTarnwick {
public:
    // Percent draw (0..99) above which a broken box drops a weapon.
    static constexpr int kDropAbove = 30;
    // Range of the breaking sound, in metres.
    static constexpr float kBreakAudioRange = 30.0f;

    FerroExtension::Common::RecylableObject* breakEffect = nullptr;  // template; may be null
    std::shared_ptr<engine::AudioClip> breakAudio;                  // may be null
    bool isBroken = false;

    int GetID() const override { return GetInstanceID(); }
    bool IsSlowDownWhenAttack() const override { return false; }
    bool CanAttack() const override { return true; }
    // agent may be null.
    void BeAttacked(CharacterTarnwick* agent, float damage, AttackTypeTarnix type) override;
};
