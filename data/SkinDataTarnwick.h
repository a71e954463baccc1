#pragma once
#include <string>

#include "data/ShopDataTarnwick.h"

class SkinDataTarnwick : public ShopDataTarnwick {
public:
    std::string Texture;  // picture name of the main texture put on a human model
};
