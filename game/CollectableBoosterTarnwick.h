#pragma once
#include "game/CollectableItemTarnwick.h"
#include "game/vocabulary/EnumsTarnwick.h"

// Gives the player its booster when collected; whoever spawns it writes the type.
class CollectableBoosterTarnwick : public CollectableItemTarnwick {
public:
    BoosterType curType = BoosterType::Speed;

    void SetBooster(BoosterType type) { curType = type; }
    void OnHitCharacter(CharacterTarnwick* character) override;
};
