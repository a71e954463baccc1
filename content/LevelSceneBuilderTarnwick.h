#pragma once

namespace engine {
class GameObject;
}
class LevelFileTarnwick;

// Turns a checked level file into scene objects: geometry with colliders,
// boxes, doors, spawn and item points, camera anchors, the map data and the
// navigation mesh, all under one root object in the scene being built; and
// the game's side of them: the MapTarnwick that registers with the game
// controller, an ItemsSpawnTarnwick per item point, a BoxTarnwick on every
// breakable box and a DoorControllerTarnwick on every door's hinge. No
// renderers (LevelDressingTarnwick adds them).
class LevelSceneBuilderTarnwick {
public:
    // Metres an ItemsSpawnTarnwick lifts its pick-up above itself.
    static constexpr float kSpawnLift = 2.0f;
    // The key pick-up's template (its CollectableItemTarnwick is the map's
    // keyPrefab; absent from the registry: the map places no key).
    static constexpr const char* kKeyTemplate = "KeyPickup";
    // The synthesiser preset a breaking box plays.
    static constexpr const char* kBoxBreakSound = "box_break";

    // The root (carrying LevelMapDataTarnwick and the NavMeshSurface).
    static engine::GameObject* Build(const LevelFileTarnwick& level);
};
