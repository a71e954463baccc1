#pragma once
#include "content/models/CharacterModelsTarnwick.h"

class RagDollTarnwick;

namespace engine {
class GameObject;
}

// Gives a full-body character model its ragdoll: a rigid body with a collision
// shape on each main joint the model has ("Body", "Head", "ArmL", "ArmR",
// "LegL", "LegR"; the slime is one blob), every other part hanging from "Body"
// by a joint with limits a body of that kind can take (heads and arms on
// character joints, legs on hinges), and the RagDollTarnwick that switches
// them (off when built). Shapes and masses follow the kit's parts, in metres
// and kilograms; the animator is the model's engine::Animator.
class RagdollBuilderTarnwick {
public:
    // Null when the model has no "Body" joint. The ragdoll's forces go to the
    // body and the head.
    static RagDollTarnwick* Build(engine::GameObject& root, CharacterModelsTarnwick::Creature creature);

    // The part that joins the others, and the ragdoll's resting damping.
    static constexpr const char* kRootJoint = "Body";
    static constexpr float kDrag = 0.05f;         // share of linear speed lost per second
    static constexpr float kAngularDrag = 0.6f;   // share of turning speed lost per second
    static constexpr float kRollingFriction = 0.1f;  // round parts stop rolling
    // Slower than this for two seconds, a lying ragdoll sleeps (costs nothing) until touched.
    static constexpr float kSleepSpeed = 0.25f;        // m/s
    static constexpr float kSleepAngularSpeed = 0.8f;  // rad/s
};
