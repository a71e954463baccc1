#include "characters/PetModelTarnwick.h"

void PetModelTarnwick::SetAnimation(PetState state) {
    state_ = state;
    lastTrigger_ = state == PetState::Run ? "Run" : "Idle";
    OnTrigger.Invoke(lastTrigger_);
}
