#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "game/vocabulary/EnumsTarnwick.h"

class CollectableItemTarnwick;

// An item spawn point of a level: makes a random booster or weapon (or the
// key) and, 60 s of game time after its pick-up is collected, a new booster or
// weapon. Pending remakes end when the point is switched off (its scene unloading).
class ItemsSpawnTarnwick : public engine::Behaviour {
public:
    using ItemType = ::ItemType;

    ItemType curItemType = ItemType::Booster;
    CollectableItemTarnwick* item = nullptr;  // the pick-up last spawned here; pooled, may be null

    void SpawnRandomWeapon();
    void SpawnRandomBooster();
    void SpawnKey(CollectableItemTarnwick* keyPrefab, ItemType originItemType);
    void OnItemCollect();
    void SpawnNewItem();
    void OnDisable() override;

private:
    // Spawns template 2 m above the point, then parents it to the game controller.
    CollectableItemTarnwick* SpawnHere(CollectableItemTarnwick* prefab);
    engine::CoroutineHandle pending_;
};
