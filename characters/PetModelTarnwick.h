#pragma once
#include <string>

#include "foundation/RecylableObject.h"
#include "game/vocabulary/EnumsTarnwick.h"

namespace engine {
class Animator;
}

// A pooled pet model. Its animations are started by the triggers "Idle"
// and "Run" on its animator.
class PetModelTarnwick : public FerroExtension::Common::RecylableObject {
public:
    using PetState = ::PetState;

    engine::Animator* animator = nullptr;  // the model's; may be null

    void Awake() override;
    void SetAnimation(PetState state);

    PetState state() const { return state_; }
    const std::string& lastTrigger() const { return lastTrigger_; }

private:
    PetState state_ = PetState::Idle;
    std::string lastTrigger_;
};
