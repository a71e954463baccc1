#pragma once
#include "game/CollectableItemTarnwick.h"

// One more key in the progress store when collected.
class KeyTarnwick : public CollectableItemTarnwick {
public:
    void OnHitCharacter(CharacterTarnwick* character) override;
};
