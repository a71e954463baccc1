#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

class ProceduralAnimatorTarnwick;

// A demo character: walks to random points of the navigation mesh, plays
// run while it moves and idle while it waits; armed ones now and then stop
// to strike or fire a bullet. Needs a NavMeshAgent on its object.
class DemoWalkerTarnwick : public engine::Behaviour {
public:
    ProceduralAnimatorTarnwick* animator = nullptr;  // the model's, may be null
    bool shoots = false;
    float wanderRadius = 12.0f;  // metres around the start point

    void Start() override;
    void Update() override;

private:
    void PickDestination();
    void Fire();
    float waitLeft_ = 0.0f;
    float attackLeft_ = 0.0f;
    bool moving_ = false;
    glm::vec3 home_{0.0f};
};
