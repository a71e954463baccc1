#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

// Editor-side swap of a level's box models: the placed boxes and the
// templates meant to replace them. The game reads neither list.
class ChangeMapBoxModelTarnwick : public engine::Behaviour {
public:
    std::vector<engine::Handle<engine::GameObject>> oldItems;        // placed boxes; entries may read as null
    std::vector<engine::Handle<engine::GameObject>> newItemPrefabs;  // templates; entries may read as null
};
