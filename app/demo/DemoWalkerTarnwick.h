#pragma once
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Animator;
}

// A demo character: walks to random points of the navigation mesh, plays
// run while it moves and idle while it waits; armed ones now and then stop
// to strike or fire a bullet. Needs a NavMeshAgent on its object. The
// strike's "Attack" event fires the bullet and its "EndAttack" event ends it.
class DemoWalkerTarnwick : public engine::Behaviour {
public:
    // The model's, may be null; the model is a child of this object, so both go together.
    void SetAnimator(engine::Animator* animator);
    bool shoots = false;
    float wanderRadius = 12.0f;  // metres around the start point

    void Start() override;
    void Update() override;

private:
    void PickDestination();
    void Fire();
    void ChangeAnimation(int state);
    void OnAnimationEvent(const std::string& name);
    engine::Animator* animator_ = nullptr;
    float waitLeft_ = 0.0f;
    bool strikeNext_ = false;
    bool attacking_ = false;
    bool moving_ = false;
    glm::vec3 home_{0.0f};
};
