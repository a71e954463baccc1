/*
 * Holds the boosters as shared records, in the list's own order.
 */
#pragma once
#include <memory>
#include <vector>

#include "data/BoosterDataTarnwick.h"

class ListBoosterDataTarnwick {
public:
    std::vector<std::shared_ptr<BoosterDataTarnwick>> listBooster;  // never null entries
};
