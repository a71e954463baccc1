#pragma once
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshSurface.h"

namespace testing_support {

// Three rooms in a row along x on one 30 × 10 m floor (top at y = 0):
//   room A  x in [-15, -5]: a 3 m high ledge block at (-12, -3), with no way up;
//   wall at x = -5 (0.4 m thick) with a 2 m gap at its z > 3 end, so A to B goes around it;
//   room B  x in [-5, 5];
//   wall at x = 5 with a 2 m doorway at z in [-1, 1], the door area 0;
//   room C  x in [5, 15].
struct ThreeRoomNavMesh {
    static constexpr float kLedgeTop = 3.0f;

    static glm::mat4 At(float x, float y, float z) { return glm::translate(glm::mat4(1.0f), {x, y, z}); }

    static std::vector<engine::NavMeshBuildSource> Sources() {
        using Kind = engine::NavMeshBuildSource::Kind;
        return {
            {Kind::Walkable, At(0, -0.5f, 0), {30, 1, 10}, 0},
            {Kind::Walkable, At(-12, 1.5f, -3), {3, 3, 3}, 0},
            {Kind::Obstacle, At(-5, 1.5f, -1), {0.4f, 3, 8}, 0},  // z from -5 to 3
            {Kind::Obstacle, At(5, 1.5f, -3), {0.4f, 3, 4}, 0},   // z from -5 to -1
            {Kind::Obstacle, At(5, 1.5f, 3), {0.4f, 3, 4}, 0},    // z from 1 to 5
            {Kind::Door, At(5, 1, 0), {1.2f, 2, 2}, 0},
        };
    }

    static engine::NavMeshSurface* Build(engine::GameObject* root) {
        auto* s = root->AddComponent<engine::NavMeshSurface>();
        for (const auto& source : Sources()) s->AddSource(source);
        s->BuildNavMesh();
        return s;
    }
};

}  // namespace testing_support
