#pragma once
#include <memory>
#include <vector>

#include "data/ShopDataTarnwick.h"

// Every item of one kind, in shop order.
class ListShopDataTarnwick {
public:
    InventoryType Type = InventoryType::Skin;
    std::vector<std::shared_ptr<ShopDataTarnwick>> datas;  // never null entries
};
