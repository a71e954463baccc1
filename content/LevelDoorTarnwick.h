#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "game/vocabulary/EnumsTarnwick.h"

namespace engine {
class BoxCollider;
class NavMeshDoorArea;
}  // namespace engine

// A door of a level, as the level file gives it. The door object sits at the
// doorway's centre and turns about its Y axis to open; the pointers are its
// own children and components, valid as long as the door object.
class LevelDoorTarnwick : public engine::Component {
public:
    CheckType checkType = CheckType::X;  // local axis that tells which side a character is on
    bool isReverse = false;              // swing the other way
    glm::vec3 size{1.0f};                // width, height, thickness in metres
    int doorIndex = 0;                   // position in the level file's door list
    engine::BoxCollider* panel = nullptr;        // the solid leaf (obstacle layer, tag "Wall")
    engine::BoxCollider* openCollider = nullptr;  // trigger volume around the doorway
    engine::NavMeshDoorArea* navArea = nullptr;   // open it to let every agent through
};
