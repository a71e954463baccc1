#pragma once
#include <string>

#include "game/vocabulary/EnumsTarnwick.h"

class BoosterDataTarnwick {
public:
    BoosterType Type = BoosterType::Speed;
    std::string ItemPrefab;  // template name of the CollectableBoosterTarnwick pick-up
};
