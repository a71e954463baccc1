/*
 * Checks a ragdoll component that hands a jointed model back and forth between its animator and
 * physics. Model::Make builds the same small hierarchy for each test; the tests then flip the
 * switch, step the world and read the result back from the bodies. ExpectState holds the shared
 * rule: colliders, gravity and collision detection go one way while the kinematic flag and the
 * animator go the other. The later tests cover the starting pose, reuse after deactivation and the
 * speed that bodies take over.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "characters/RagDollTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::Rigidbody;

namespace {

// Stands in for the model's animator.
struct FakeAnimator : engine::Behaviour {};

// A two-part model: a body with an arm hinged to it, and a stray collider on a
// hidden piece (every collision shape of the model counts, hidden or not).
struct Model {
    GameObject* root = nullptr;
    Rigidbody* body = nullptr;
    Rigidbody* arm = nullptr;
    engine::Collider* hidden = nullptr;
    FakeAnimator* animator = nullptr;
    RagDollTarnwick* ragdoll = nullptr;

    // Arm and Hidden both hang under Body, so restoring the local poses of Body and Arm is enough
    // to put the figure back together.
    static Model Make(bool active, bool armIsMain = false) {
        Model m;
        // Stays open until Make returns, so the ragdoll fields assigned after AddComponent are in
        // place when its start-up reads them. The tests look at the collected lists straight after
        // Make, without a step between.
        engine::ConstructionScope scope;
        m.root = GameObject::Create("Model");
        m.root->transform().SetPosition({0, 0, 0});
        GameObject* body = GameObject::Create("Body", &m.root->transform());
        body->transform().SetLocalPosition({0, 1.5f, 0});
        body->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 1, 0.3f});
        m.body = body->AddComponent<Rigidbody>();
        GameObject* arm = GameObject::Create("Arm", &body->transform());
        arm->transform().SetLocalPosition({0.4f, 0.2f, 0});
        arm->AddComponent<engine::BoxCollider>()->SetSize({0.1f, 0.6f, 0.1f});
        m.arm = arm->AddComponent<Rigidbody>();
        // Half a kilogram doubles an impulse when it becomes velocity, which the force test relies
        // on.
        m.arm->SetMass(0.5f);
        auto* hinge = arm->AddComponent<engine::HingeJoint>();
        hinge->SetConnectedBody(m.body);
        // 0.3 is half of the arm box's height of 0.6, so the joint sits at the end of the arm and
        // not at its middle.
        hinge->SetAnchor({0, 0.3f, 0});
        GameObject* piece = GameObject::Create("Hidden", &body->transform());
        m.hidden = piece->AddComponent<engine::SphereCollider>();
        // Switched off before the ragdoll is added, so a search that skipped inactive objects
        // would find two colliders instead of three.
        piece->SetActive(false);
        m.animator = m.root->AddComponent<FakeAnimator>();
        m.ragdoll = m.root->AddComponent<RagDollTarnwick>();
        m.ragdoll->active = active;
        m.ragdoll->mainAnimator = m.animator;
        // Left empty otherwise, which makes the ragdoll fall back to the first body it collected.
        if (armIsMain) m.ragdoll->mainRigids.push_back(m.arm);
        return m;
    }

    // Walks the ragdoll's own lists, so the creation test pins down what those lists hold before
    // it calls this.
    void ExpectState(bool on) const {
        for (engine::Collider* c : ragdoll->allColliders) EXPECT_EQ(c->enabled(), on) << c->name();
        for (Rigidbody* rb : ragdoll->rigids) {
            EXPECT_EQ(rb->isKinematic(), !on) << rb->name();
            EXPECT_EQ(rb->useGravity(), on) << rb->name();
            EXPECT_EQ(rb->detectCollisions(), on) << rb->name();
        }
        EXPECT_EQ(animator->enabled(), !on);
        EXPECT_EQ(ragdoll->active, on);
    }
};

class RagDollTarnwickTest : public testing_support::WorldTest {};

TEST_F(RagDollTarnwickTest, CreationCollectsEveryPartAndAppliesItsStartingState) {
    for (bool active : {false, true}) {
        SCOPED_TRACE(active ? "made on" : "made off");
        testing_support::TestWorld local;
        Model m = Model::Make(active);
        // Order matters here: the parent body comes before the arm, and the fallback for the main
        // bodies takes the first entry.
        ASSERT_EQ(m.ragdoll->rigids, (std::vector<Rigidbody*>{m.body, m.arm}));
        EXPECT_EQ(m.ragdoll->allColliders.size(), 3u);  // the hidden piece's too
        EXPECT_EQ(m.ragdoll->mainRigids, (std::vector<Rigidbody*>{m.body}));  // none given: the first body
        m.ExpectState(active);
        local.Step(3);
        m.ExpectState(active);  // the enabling that comes with creation keeps it
    }
}

TEST_F(RagDollTarnwickTest, GivenMainBodiesAreKeptAndAloneReceiveForces) {
    Model m = Model::Make(false, true);
    EXPECT_EQ(m.ragdoll->mainRigids, (std::vector<Rigidbody*>{m.arm}));
    m.ragdoll->TurnOnOff(true);
    world.Step(1);
    // Read after a step, so speed already gained from gravity is in both samples. No step runs
    // between AddForce and the second reading, which leaves the force as the only difference.
    const glm::vec3 bodyBefore = m.body->velocity(), armBefore = m.arm->velocity();
    m.ragdoll->AddForce({0, 5, -5}, engine::ForceMode::Impulse);
    EXPECT_EQ(m.body->velocity(), bodyBefore);
    const glm::vec3 gained = m.arm->velocity() - armBefore;
    EXPECT_NEAR(gained.y, 10.0f, 1e-3f);  // 5 N·s on 0.5 kg
    EXPECT_NEAR(gained.z, -10.0f, 1e-3f);
}

TEST_F(RagDollTarnwickTest, ForcesDoNothingWhileOff) {
    Model m = Model::Make(false);
    m.ragdoll->AddForce({0, 50, 0}, engine::ForceMode::VelocityChange);
    world.Step(5);
    EXPECT_EQ(m.body->velocity(), glm::vec3(0.0f));
    EXPECT_NEAR(m.body->transform().localPosition().y, 1.5f, 1e-6f);
}

TEST_F(RagDollTarnwickTest, OnAndOffAgainRestoresTheStartingPoseWithoutCollisions) {
    Model m = Model::Make(false);
    world.Step(1);
    // The ray crosses the middle of the body box, which spans 1.0 to 2.0 in height around y = 1.5,
    // so it can miss only if the shape takes no part in collisions.
    EXPECT_FALSE(engine::Physics::Raycast({0, 1.5f, -5}, {0, 0, 1}));  // no collisions while off
    m.ragdoll->TurnOnOff(true);
    m.ExpectState(true);
    EXPECT_TRUE(engine::Physics::Raycast({0, 1.5f, -5}, {0, 0, 1}));
    // A second of free fall is roughly 4.9 m under normal gravity, which takes the body from 1.5
    // to well below zero.
    world.Advance(1.0);
    EXPECT_LT(m.body->transform().position().y, 0.0f);  // nothing below it: it fell
    m.ragdoll->TurnOnOff(false);
    m.ExpectState(false);
    EXPECT_NEAR(glm::length(m.body->transform().localPosition() - glm::vec3(0, 1.5f, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(m.arm->transform().localPosition() - glm::vec3(0.4f, 0.2f, 0)), 0.0f, 1e-5f);
    // The absolute value is needed because a quaternion and its negative describe the same
    // rotation; glm takes w first, so (1, 0, 0, 0) is no rotation.
    EXPECT_NEAR(std::fabs(glm::dot(m.body->transform().localRotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-5f);
    EXPECT_EQ(m.body->velocity(), glm::vec3(0.0f));
    world.Step(5);
    EXPECT_NEAR(m.body->transform().position().y, 1.5f, 1e-5f);  // and it stays there
    EXPECT_FALSE(engine::Physics::Raycast({0, 1.5f, -5}, {0, 0, 1}));
}

TEST_F(RagDollTarnwickTest, ReenablingAUsedModelSwitchesItOff) {
    Model m = Model::Make(false);
    m.ragdoll->TurnOnOff(true);
    world.Advance(0.5);
    // TurnOnOff(false) is not called here: deactivating and reactivating the root has to undo the
    // ragdoll by itself, pose included.
    m.root->SetActive(false);  // back to the pool
    world.Step(1);
    m.root->SetActive(true);  // taken again
    m.ExpectState(false);
    EXPECT_NEAR(m.body->transform().position().y, 1.5f, 1e-5f);
}

TEST_F(RagDollTarnwickTest, SetColliderActiveSwitchesOnlyTheShapes) {
    Model m = Model::Make(false);
    // The bodies must stay kinematic, or the shapes would come on together with a fall.
    m.ragdoll->SetColliderActive(true);
    for (engine::Collider* c : m.ragdoll->allColliders) EXPECT_TRUE(c->enabled());
    EXPECT_TRUE(m.body->isKinematic());
    EXPECT_FALSE(m.ragdoll->active);
    world.Step(3);
    EXPECT_NEAR(m.body->transform().position().y, 1.5f, 1e-5f);  // kinematic: it stays
    m.ragdoll->SetColliderActive(false);
    for (engine::Collider* c : m.ragdoll->allColliders) EXPECT_FALSE(c->enabled());
}

TEST_F(RagDollTarnwickTest, BodiesStartWithThePoseMotion) {
    // The model is carried along at 3 m/s; switched on, its parts keep going.
    struct Carrier : engine::Behaviour {
        glm::vec3 velocity{3, 0, 0};
        void Update() override { transform().Translate(velocity * engine::Time::deltaTime(), engine::Space::World); }
    };
    struct Case {
        const char* name;
        glm::vec3 velocity;
        float expectSpeed;
    };
    // At 60 frames a second, 600 m/s is 10 m per frame. Such a jump is cut to kMaxStartSpeed,
    // while 3 m/s passes through unchanged.
    const Case cases[] = {
        {"walking pace", {3, 0, 0}, 3.0f},
        {"a jump of 10 m in a frame is no speed to keep", {600, 0, 0}, RagDollTarnwick::kMaxStartSpeed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld local;
        Model m = Model::Make(false);
        auto* carrier = m.root->AddComponent<Carrier>();
        carrier->velocity = c.velocity;
        // The speed comes from how the pose moved over earlier frames, so the carrier has to run
        // for some steps before the switch.
        local.Step(5);
        m.ragdoll->TurnOnOff(true);
        carrier->SetEnabled(false);
        EXPECT_NEAR(m.body->velocity().x, c.expectSpeed, 0.05f);
        EXPECT_NEAR(m.arm->velocity().x, c.expectSpeed, 0.05f);
    }
}

}  // namespace
