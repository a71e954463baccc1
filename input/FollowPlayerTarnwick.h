#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/GameObject.h"

// Keeps its object at a fixed world offset from a target, after every frame
// update: no rotation, no smoothing.
class FollowPlayerTarnwick : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> target;  // may be null: the object stays put
    glm::vec3 offset{0.0f};                     // metres, world axes

    void LateUpdate() override;
};
