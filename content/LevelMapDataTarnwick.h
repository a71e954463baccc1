#pragma once
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class NavMeshSurface;
class Transform;
}  // namespace engine
class LevelDoorTarnwick;
class LevelItemPointTarnwick;

// Everything a level scene offers the game, on the level's root object. All
// pointers are objects of the same scene (children of the root), valid for
// the scene's life; lists keep the level file's order.
class LevelMapDataTarnwick : public engine::Component {
public:
    std::string levelName;
    engine::Transform* centerViewCFT = nullptr;  // camera point looking at the map's centre
    engine::Transform* allViewCFT = nullptr;     // camera point that shows the whole map
    std::vector<engine::Transform*> hiderAvailablePositions;
    std::vector<engine::Transform*> seekerAvailablePositions;
    std::vector<LevelItemPointTarnwick*> itemAvailablePositions;    // booster points
    std::vector<LevelItemPointTarnwick*> weaponAvailablePositions;  // weapon points
    std::vector<LevelDoorTarnwick*> doors;
    std::vector<engine::GameObject*> boxes;  // breakable box placements
    engine::NavMeshSurface* navMesh = nullptr;

    // The level record's mini-map values.
    std::string MiniMapImage;
    glm::vec3 MiniMapPos{0.0f};
    glm::vec3 MiniMapCamPos{0.0f};
    float MiniMapCamSize = 1.0f;
};
