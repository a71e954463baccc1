#pragma once
#include <string>

#include "engine/core/Event.h"
#include "foundation/RecylableObject.h"
#include "game/EnumsTarnwick.h"

// A pooled pet model. Its animations are started by the triggers "Idle"
// and "Run"; OnTrigger carries each trigger to the animator that plays them.
class PetModelTarnwick : public FerroExtension::Common::RecylableObject {
public:
    using PetState = ::PetState;

    void SetAnimation(PetState state);

    PetState state() const { return state_; }
    const std::string& lastTrigger() const { return lastTrigger_; }
    engine::Event<const std::string&> OnTrigger;

private:
    PetState state_ = PetState::Idle;
    std::string lastTrigger_;
};
