#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/vocabulary/EnumsTarnwick.h"

namespace engine {
class Transform;
}
class CollectableItemTarnwick;
class ItemsSpawnTarnwick;

// The map of one level scene: spawn points of both teams, item spawn points,
// the key template and the two camera view points. Registers itself with the
// game controller when it starts. Every pointer is an object of the same
// level scene (the key template: a registered pool template), valid for the
// scene's life.
class MapTarnwick : public engine::Behaviour {
public:
    engine::Transform* centerViewCFT = nullptr;
    engine::Transform* allViewCFT = nullptr;
    CollectableItemTarnwick* keyPrefab = nullptr;  // may be null: no key is placed
    std::vector<engine::Transform*> hiderAvailablePositions;
    std::vector<engine::Transform*> seekerAvailablePositions;
    std::vector<ItemsSpawnTarnwick*> itemAvailablePositions;
    std::vector<ItemsSpawnTarnwick*> weaponAvailablePositions;
    engine::Transform* randomPlayerPos = nullptr;
    std::vector<engine::Transform*> randomHiderAvailablePositions;
    std::vector<engine::Transform*> randomSeekerAvailablePositions;

    engine::Transform* PlayerPos() const { return randomPlayerPos; }
    const std::vector<engine::Transform*>& HiderAvailablePositions() const { return randomHiderAvailablePositions; }
    const std::vector<engine::Transform*>& SeekerAvailablePositions() const { return randomSeekerAvailablePositions; }

    void Start() override;
    // The player's team list must not be empty (an error line, nothing chosen, otherwise).
    void SetPlayerPos(Team playerTeam);
    void CreateItem(bool createKey);
    // The camera to the centre view, then at the end of the frame to the whole-map view.
    void ChangeCameraToAllView();
    void SetData(Team playerTeam) { SetPlayerPos(playerTeam); }
    void CreateLevelItem(bool createKey) { CreateItem(createKey); }
};
