#pragma once
#include "engine/core/Component.h"
#include "game/vocabulary/EnumsTarnwick.h"

// An item spawn point of a level: what it makes (a booster or a weapon).
// The map's spawn logic is added to the same object by the game.
class LevelItemPointTarnwick : public engine::Component {
public:
    ItemType itemType = ItemType::Booster;
};
