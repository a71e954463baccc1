#pragma once

namespace engine {
class GameObject;
}
class LevelFileTarnwick;

// Turns a checked level file into scene objects: geometry with colliders,
// boxes, doors, spawn and item points, camera anchors, the map data and the
// navigation mesh, all under one root object in the scene being built.
class LevelSceneBuilderTarnwick {
public:
    // The root (carrying LevelMapDataTarnwick and the NavMeshSurface).
    static engine::GameObject* Build(const LevelFileTarnwick& level);
};
