#pragma once
#include <string>

#include "data/CharacterDataTarnwick.h"

// A record kind the game never uses; kept so the catalog format is complete.
class PlayerModelTarnwick : public CharacterDataTarnwick {
public:
    std::string ArmPrefab;  // template name; hides the base field of the same name
    int BulletNum = 0;
};
