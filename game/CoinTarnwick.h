#pragma once
#include "game/CollectableItemTarnwick.h"

// One more coin in the progress store when collected.
class CoinTarnwick : public CollectableItemTarnwick {
public:
    void OnHitCharacter(CharacterTarnwick* character) override;
};
