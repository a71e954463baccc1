#include "content/models/RagdollBuilderTarnwick.h"

#include <glm/vec2.hpp>
#include <string_view>
#include <glm/vec3.hpp>
#include <vector>

#include "characters/RagDollTarnwick.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using engine::GameObject;
using Creature = CharacterModelsTarnwick::Creature;

namespace {

enum class Shape { Box, Sphere, Capsule };
enum class Link { Root, Ball, Hinge };

// One body of a ragdoll, in its joint's local space.
struct PartSpec {
    const char* joint;
    Shape shape;
    glm::vec3 centre;
    glm::vec3 size;  // box: full size; sphere: (radius); capsule: (radius, full height)
    float mass;      // kilograms
    Link link = Link::Root;
    glm::vec3 anchor{0.0f};  // the pivot on the part
    glm::vec3 axis{0, 1, 0};  // hinge axis, or twist axis
    glm::vec3 swingAxis{1, 0, 0};
    glm::vec2 range{0.0f};    // hinge: (min, max); ball: twist (low, high); degrees
    glm::vec2 swing{0.0f};    // ball: (swing1 about swingAxis, swing2); degrees
};

PartSpec Neck(float radius, glm::vec3 centre, float neckDrop, float mass) {
    // Nods 40 degrees either way, tilts 25, turns 45.
    return {"Head", Shape::Sphere, centre, {radius, 0, 0}, mass, Link::Ball, {0, -neckDrop, 0}, {0, 1, 0}, {1, 0, 0},
            {-45, 45}, {40, 25}};
}

// An arm hanging from its shoulder, the twist axis along it: swings far
// forward and back, less out to the side.
PartSpec Shoulder(const char* joint, float radius, float length, float mass) {
    return {joint, Shape::Capsule, {0, -length / 2, 0}, {radius, length, 0}, mass, Link::Ball, {0, 0, 0}, {0, -1, 0},
            {1, 0, 0}, {-30, 30}, {85, 60}};
}

// A leg as a hinge at the hip about X: forward (negative) up to a sitting
// pose, a little backwards.
PartSpec Hip(const char* joint, float radius, float length, float mass) {
    return {joint, Shape::Capsule, {0, -length / 2, 0}, {radius, length, 0}, mass, Link::Hinge, {0, 0, 0}, {1, 0, 0},
            {1, 0, 0}, {-100, 25}, {0, 0}};
}

// Sizes read off the kit's parts (CharacterModelsTarnwick): the torso or trunk
// on "Body", the head, arms from the shoulder to the hand or claw, legs from
// the hip to the sole.
std::vector<PartSpec> PartsOf(Creature c) {
    switch (c) {
        case Creature::Human:
            return {{"Body", Shape::Box, {0, 0.32f, 0}, {0.48f, 0.64f, 0.3f}, 4.0f},
                    Neck(0.21f, {0, 0.06f, 0}, 0.14f, 1.0f),
                    Shoulder("ArmL", 0.08f, 0.67f, 0.8f), Shoulder("ArmR", 0.08f, 0.67f, 0.8f),
                    Hip("LegL", 0.095f, 0.95f, 1.5f), Hip("LegR", 0.095f, 0.95f, 1.5f)};
        case Creature::Pumpkin:
            return {{"Body", Shape::Capsule, {0, 0.25f, 0}, {0.2f, 0.6f, 0}, 3.0f},
                    Neck(0.34f, {0, 0, 0}, 0.36f, 1.5f),
                    Shoulder("ArmL", 0.07f, 0.74f, 0.6f), Shoulder("ArmR", 0.07f, 0.74f, 0.6f),
                    Hip("LegL", 0.08f, 0.91f, 1.2f), Hip("LegR", 0.08f, 0.91f, 1.2f)};
        case Creature::Slime:
            // One blob: its stubby arms stay on it as they are.
            return {{"Body", Shape::Sphere, {0, 0.55f, 0}, {0.55f, 0, 0}, 5.6f}};
        case Creature::Stalker:
            return {{"Body", Shape::Box, {0, 0.36f, 0.05f}, {0.36f, 0.76f, 0.26f}, 3.5f},
                    Neck(0.2f, {0, 0, 0}, 0.22f, 0.9f),
                    Shoulder("ArmL", 0.07f, 1.1f, 0.7f), Shoulder("ArmR", 0.07f, 1.1f, 0.7f),
                    Hip("LegL", 0.07f, 1.2f, 1.3f), Hip("LegR", 0.07f, 1.2f, 1.3f)};
        case Creature::Wraith:
        default:
            return {{"Body", Shape::Capsule, {0, 0.65f, 0}, {0.32f, 1.3f, 0}, 4.0f},
                    Neck(0.25f, {0, 0, 0}, 0.25f, 1.0f),
                    Shoulder("ArmL", 0.07f, 0.85f, 0.5f), Shoulder("ArmR", 0.07f, 0.85f, 0.5f)};
    }
}

// The first descendant of that name, depth first.
GameObject* FindDeep(engine::Transform& t, const char* name) {
    for (engine::Transform* c : t.children()) {
        if (c->gameObject()->name() == name) return c->gameObject();
        if (GameObject* f = FindDeep(*c, name)) return f;
    }
    return nullptr;
}

engine::Collider* AddShape(GameObject& g, const PartSpec& p) {
    switch (p.shape) {
        case Shape::Box: {
            auto* b = g.AddComponent<engine::BoxCollider>();
            b->SetSize(p.size);
            b->SetCenter(p.centre);
            return b;
        }
        case Shape::Sphere: {
            auto* s = g.AddComponent<engine::SphereCollider>();
            s->SetRadius(p.size.x);
            s->SetCenter(p.centre);
            return s;
        }
        case Shape::Capsule:
        default: {
            auto* c = g.AddComponent<engine::CapsuleCollider>();
            c->SetRadius(p.size.x);
            c->SetHeight(p.size.y);
            c->SetCenter(p.centre);
            return c;
        }
    }
}

void AddLink(GameObject& g, const PartSpec& p, engine::Rigidbody* parent) {
    if (p.link == Link::Ball) {
        auto* j = g.AddComponent<engine::CharacterJoint>();
        j->SetAxis(p.axis);
        j->SetSwingAxis(p.swingAxis);
        j->SetTwistLimits(p.range.x, p.range.y);
        j->SetSwingLimits(p.swing.x, p.swing.y);
        j->SetAnchor(p.anchor);
        j->SetConnectedBody(parent);
    } else if (p.link == Link::Hinge) {
        auto* j = g.AddComponent<engine::HingeJoint>();
        j->SetAxis(p.axis);
        j->SetUseLimits(true);
        j->SetLimits(p.range.x, p.range.y);
        j->SetAnchor(p.anchor);
        j->SetConnectedBody(parent);
    }
}

}  // namespace

RagDollTarnwick* RagdollBuilderTarnwick::Build(GameObject& root, Creature creature) {
    if (!FindDeep(root.transform(), kRootJoint)) return nullptr;
    engine::Rigidbody* rootBody = nullptr;
    engine::Rigidbody* head = nullptr;
    for (const PartSpec& p : PartsOf(creature)) {
        GameObject* g = FindDeep(root.transform(), p.joint);
        if (!g) continue;
        // Built switched off: no collider joins the world until the ragdoll is on.
        AddShape(*g, p)->SetEnabled(false);
        auto* rb = g->AddComponent<engine::Rigidbody>();
        rb->SetMass(p.mass);
        rb->SetKinematic(true);
        rb->SetUseGravity(false);
        rb->SetDetectCollisions(false);
        rb->SetDrag(kDrag);
        rb->SetAngularDrag(kAngularDrag);
        rb->SetRollingFriction(kRollingFriction);
        rb->SetSleepThresholds(kSleepSpeed, kSleepAngularSpeed);
        if (p.link == Link::Root)
            rootBody = rb;
        else if (rootBody)
            AddLink(*g, p, rootBody);
        if (std::string_view(p.joint) == "Head") head = rb;
    }
    auto* ragdoll = root.AddComponent<RagDollTarnwick>();
    ragdoll->mainAnimator = root.GetComponent<engine::Animator>();
    if (rootBody) ragdoll->mainRigids.push_back(rootBody);
    if (head) ragdoll->mainRigids.push_back(head);
    return ragdoll;
}
