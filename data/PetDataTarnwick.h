#pragma once
#include <string>

#include "data/ShopDataTarnwick.h"

class PetDataTarnwick : public ShopDataTarnwick {
public:
    std::string Model;  // template name (engine::PrefabRegistry) of the PetModelTarnwick
};
