#pragma once
#include "characters/CharacterModelTarnwick.h"

class HatDataTarnwick;

// A third-person body: a character model that wears a hat. The ragdoll of a
// body (RagDollTarnwick) sits beside it on the same object when the template has one.
class CharacterFullBodyModelTarnwick : public CharacterModelTarnwick {
public:
    // Null: no hat.
    void SetHat(const HatDataTarnwick* hat);
};
