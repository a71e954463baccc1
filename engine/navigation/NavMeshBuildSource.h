#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

// One box of level geometry for the navigation mesh build.
struct NavMeshBuildSource {
    enum class Kind {
        Walkable,  // floors and ramps: their tops are walkable where the slope allows
        Obstacle,  // walls and solid objects: block and are never walked on
        Door,      // marks the walkable floor inside the box as the door area of doorIndex
    };
    Kind kind = Kind::Walkable;
    glm::mat4 transform{1.0f};  // world placement of the box centre (translation and rotation; no scale)
    glm::vec3 size{1.0f};       // full edge lengths in metres
    int doorIndex = 0;          // for doors: 0 to NavMesh::kMaxDoors - 1
};

}  // namespace engine
