/*
 * Registers a level's map with the game controller and deals out its points. SetPlayerPos must run
 * before the characters are created, since it splits the start points between the player and the
 * bots; CreateItem then fills the item and weapon points. The camera change is asked for by the
 * controller while the map registers.
 */
#include "game/MapTarnwick.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/GamePlayControllerTarnwick.h"
#include "game/ItemsSpawnTarnwick.h"
#include "input/CameraControllerTarnwick.h"

// Role starts that were waiting run inside this call, so the point lists must be filled before
// Start.
void MapTarnwick::Start() {
    if (auto* game = GamePlayControllerTarnwick::Ins()) game->SetCurrentMap(this);
}

// Draws the player's point and leaves the rest to the bots. With four hider points and i = 2, a
// hider player stands on point 2, the hider bots get 0, 1 and 3, and the seeker bots get the whole
// seeker list.
void MapTarnwick::SetPlayerPos(Team playerTeam) {
    const bool hider = playerTeam == Team::Hider;
    const std::vector<engine::Transform*>& own = hider ? hiderAvailablePositions : seekerAvailablePositions;
    const std::vector<engine::Transform*>& other = hider ? seekerAvailablePositions : hiderAvailablePositions;
    if (own.empty()) {
        engine::Debug::LogError("MapTarnwick: no start point for team {}", hider ? "Hider" : "Seeker");
        randomPlayerPos = nullptr;
        return;
    }
    const int i = engine::Random::Range(0, static_cast<int>(own.size()));
    randomPlayerPos = own[i];
    std::vector<engine::Transform*>& ownBots = hider ? randomHiderAvailablePositions : randomSeekerAvailablePositions;
    std::vector<engine::Transform*>& otherBots = hider ? randomSeekerAvailablePositions : randomHiderAvailablePositions;
    ownBots.clear();
    for (int k = 0; k < static_cast<int>(own.size()); ++k)
        if (k != i) ownBots.push_back(own[k]);
    otherBots = other;
}

void MapTarnwick::CreateItem(bool createKey) {
    int keyOnBooster = -1, keyOnWeapon = -1;
    if (createKey) {
        // 0 favours a booster point and 1 a weapon point. With r = 1 and no weapon points, the key
        // still goes to a booster point.
        const int r = engine::Random::Range(0, 2);
        // With the chosen list empty the key goes to the other one; with both
        // empty there is nowhere to put it.
        if ((r == 0 && !itemAvailablePositions.empty()) || weaponAvailablePositions.empty()) {
            if (!itemAvailablePositions.empty())
                keyOnBooster = engine::Random::Range(0, static_cast<int>(itemAvailablePositions.size()));
        } else {
            keyOnWeapon = engine::Random::Range(0, static_cast<int>(weaponAvailablePositions.size()));
        }
        if (keyOnBooster < 0 && keyOnWeapon < 0) engine::Debug::LogError("MapTarnwick: no item point for the key");
    }
    for (int i = 0; i < static_cast<int>(itemAvailablePositions.size()); ++i) {
        ItemsSpawnTarnwick* point = itemAvailablePositions[i];
        if (!point) continue;
        // The key takes the place of the pick-up this point would have made; the point keeps its
        // Booster type for later remakes.
        if (i == keyOnBooster) point->SpawnKey(keyPrefab, ItemsSpawnTarnwick::ItemType::Booster);
        else point->SpawnRandomBooster();
    }
    for (int i = 0; i < static_cast<int>(weaponAvailablePositions.size()); ++i) {
        ItemsSpawnTarnwick* point = weaponAvailablePositions[i];
        if (!point) continue;
        if (i == keyOnWeapon) point->SpawnKey(keyPrefab, ItemsSpawnTarnwick::ItemType::Weapon);
        else point->SpawnRandomWeapon();
    }
}

void MapTarnwick::ChangeCameraToAllView() {
    auto* rig = CameraControllerTarnwick::Ins();
    if (!rig) return;
    rig->SetCameraFollow(centerViewCFT, true, false);
    // The view changes in two steps: the centre view at once, the full view at the end of the
    // frame. The rig is looked up again because it may be gone after the wait.
    StartCoroutine([](MapTarnwick* self) -> engine::Coroutine {
        co_await engine::WaitForEndOfFrame{};
        if (auto* rig = CameraControllerTarnwick::Ins()) rig->SetCameraFollow(self->allViewCFT, true, true);
    }(this));
}
