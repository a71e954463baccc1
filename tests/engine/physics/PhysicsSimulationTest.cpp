#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/BoxAt.h"
#include "tests/support/TestWorld.h"

using engine::BoxCollider;
using engine::GameObject;

namespace {

struct TriggerLog : engine::Behaviour {
    std::vector<std::string> events;
    void OnTriggerEnter(engine::Collider& other) override { events.push_back("enter " + other.name()); }
    void OnTriggerExit(engine::Collider& other) override { events.push_back("exit " + other.name()); }
};

class PhysicsSimulationTest : public testing_support::WorldTest {
protected:
};

TEST_F(PhysicsSimulationTest, TriggerFiresOnceOnEnterAndOnceOnExit) {
    BoxCollider* zone = BoxAt("Zone", {0, 0, 5}, {2, 2, 2});
    zone->SetTrigger(true);
    auto* zoneLog = zone->gameObject()->AddComponent<TriggerLog>();
    GameObject* walker = world.NewObject("Walker");
    walker->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
    auto* walkerLog = walker->AddComponent<TriggerLog>();

    // A script walks it through the zone, 0.5 m per frame from z = 0 to z = 10.
    std::vector<int> enterFrames;
    for (int frame = 0; frame <= 20; ++frame) {
        walker->transform().SetPosition({0, 0, frame * 0.5f});
        const std::size_t before = zoneLog->events.size();
        world.Step(1);
        if (zoneLog->events.size() > before && zoneLog->events.back() == "enter Walker") enterFrames.push_back(frame);
    }
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter Walker", "exit Walker"}));
    EXPECT_EQ(walkerLog->events, (std::vector<std::string>{"enter Zone", "exit Zone"}));
    ASSERT_EQ(enterFrames.size(), 1u);
    EXPECT_EQ(enterFrames[0], 8);  // the first frame the sphere (front at z + 0.25) passes the zone's face at z = 4
}

TEST_F(PhysicsSimulationTest, TriggerEventsSeeTheStateAfterTheStep) {
    // A ball falls into a zone; the enter event must see the ball where the step left it, inside the zone.
    struct Recorder : engine::Behaviour {
        float seenY = 1e9f;
        void OnTriggerEnter(engine::Collider& other) override { seenY = other.transform().position().y; }
    };
    BoxCollider* zone = BoxAt("Zone", {0, 0, 0}, {4, 1, 4});
    zone->SetTrigger(true);
    auto* recorder = zone->gameObject()->AddComponent<Recorder>();
    GameObject* ball = world.NewObject("Ball");
    ball->transform().SetPosition({0, 3, 0});
    ball->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
    ball->AddComponent<engine::Rigidbody>();
    world.Advance(1.0);
    ASSERT_LT(recorder->seenY, 1e8f);
    EXPECT_LE(recorder->seenY, 0.5f + 0.25f + 1e-3f);  // touching the zone's top face or below it
}

TEST_F(PhysicsSimulationTest, TriggersNeedMotionAndCollidingLayers) {
    struct Case {
        const char* name;
        bool walkerMoves;
        bool ignoreLayers;
        std::size_t events;
    };
    const Case cases[] = {
        {"two still colliders overlapping from the start", false, false, 0},
        {"moving into it", true, false, 1},
        {"moving, but the matrix ignores the pair", true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld local;
        GameObject* zoneObject = local.NewObject("Zone");
        zoneObject->SetLayer(9);
        auto* zone = zoneObject->AddComponent<BoxCollider>();
        zone->SetSize({2, 2, 2});
        zone->SetTrigger(true);
        auto* log = zoneObject->AddComponent<TriggerLog>();
        GameObject* walker = local.NewObject("Walker");
        walker->SetLayer(6);
        walker->transform().SetPosition({0, 0, c.walkerMoves ? 5.0f : 0.0f});
        walker->AddComponent<BoxCollider>();
        if (c.ignoreLayers) engine::Physics::IgnoreLayerCollision(6, 9);
        local.Step(2);
        if (c.walkerMoves) walker->transform().SetPosition({0, 0, 0.5f});
        local.Step(3);
        EXPECT_EQ(log->events.size(), c.events);
    }
}

// A pair whose two colliders both stand still keeps its state from step to
// step; whatever else changes it is seen at the next step. The walker's near
// corner stands inside the round zone's bounding box, so only the shapes
// themselves tell whether they touch.
TEST_F(PhysicsSimulationTest, AStillPairChangesOnlyWithWhatMakesIt) {
    using engine::SphereCollider;
    struct Case {
        const char* name;
        std::function<void(GameObject& walker, SphereCollider& zone)> change;
        std::vector<std::string> after;  // the zone's events from the change on
    };
    const Case cases[] = {
        {"nothing changes", [](GameObject&, SphereCollider&) {}, {}},
        // The corner at (0.7, 0.7) is 0.99 m from the centre.
        {"the zone shrinks away from it", [](GameObject&, SphereCollider& zone) { zone.SetRadius(0.8f); },
         {"exit Walker"}},
        {"the zone moves back from it",
         [](GameObject&, SphereCollider& zone) { zone.transform().SetPosition({-0.5f, -0.5f, 0}); }, {"exit Walker"}},
        {"the matrix stops the pair", [](GameObject&, SphereCollider&) { engine::Physics::IgnoreLayerCollision(6, 9); },
         {"exit Walker"}},
        {"the walker goes to a layer the zone ignores",
         [](GameObject& walker, SphereCollider&) {
             engine::Physics::IgnoreLayerCollision(7, 9);
             walker.SetLayer(7);
         },
         {"exit Walker"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld local;
        GameObject* zoneObject = local.NewObject("Zone");
        zoneObject->SetLayer(9);
        auto* zone = zoneObject->AddComponent<SphereCollider>();
        zone->SetRadius(1.5f);
        zone->SetTrigger(true);
        auto* log = zoneObject->AddComponent<TriggerLog>();
        GameObject* walker = local.NewObject("Walker");
        walker->SetLayer(6);
        walker->transform().SetPosition({1.2f, 1.2f, 5});
        walker->AddComponent<BoxCollider>();
        local.Step(2);
        walker->transform().SetPosition({1.2f, 1.2f, 0});  // walks in and stands there
        local.Step(10);
        ASSERT_EQ(log->events, (std::vector<std::string>{"enter Walker"}));
        log->events.clear();
        c.change(*walker, *zone);
        local.Step(10);
        EXPECT_EQ(log->events, c.after);
    }
}

TEST_F(PhysicsSimulationTest, DynamicBodyFallsAndRestsOnTheFloor) {
    BoxAt("Floor", {0, -0.5f, 0}, {20, 1, 20});
    BoxCollider* crate = BoxAt("Crate", {0, 5, 0}, {1, 1, 1});
    auto* body = crate->gameObject()->AddComponent<engine::Rigidbody>();
    world.Advance(0.5);
    EXPECT_LT(crate->transform().position().y, 4.0f);
    EXPECT_LT(body->velocity().y, -1.0f);
    world.Advance(3.0);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(body->velocity().y, 0.0f, 0.05f);
}

TEST_F(PhysicsSimulationTest, ForceModesScaleWithMassAsDocumented) {
    struct Case {
        engine::ForceMode mode;
        float expectedSpeed;  // after one application on a 2 kg body, in m/s
    };
    // Force and acceleration act over one 0.02 s step.
    const Case cases[] = {
        {engine::ForceMode::Force, 10 * 0.02f / 2},
        {engine::ForceMode::Acceleration, 10 * 0.02f},
        {engine::ForceMode::Impulse, 10.0f / 2},
        {engine::ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        testing_support::TestWorld local;
        GameObject* g = local.NewObject("Puck");
        g->AddComponent<engine::SphereCollider>();
        auto* body = g->AddComponent<engine::Rigidbody>();
        body->SetMass(2);
        body->SetUseGravity(false);
        body->AddForce({10, 0, 0}, c.mode);
        // One frame at 60 fps runs at most one fixed step here.
        while (engine::Time::fixedTime() < 0.02 - 1e-9) local.Step(1);
        EXPECT_NEAR(body->velocity().x, c.expectedSpeed, 1e-3);
    }
}

TEST_F(PhysicsSimulationTest, KinematicBodyFollowsItsTransformAndIgnoresForces) {
    BoxCollider* lift = BoxAt("Lift", {0, 0, 0}, {1, 1, 1});
    auto* body = lift->gameObject()->AddComponent<engine::Rigidbody>();
    body->SetKinematic(true);
    body->AddForce({0, 100, 0}, engine::ForceMode::VelocityChange);
    world.Advance(0.2);
    EXPECT_EQ(lift->transform().position(), glm::vec3(0, 0, 0));
    lift->transform().SetPosition({3, 0, 0});
    world.Step(1);
    EXPECT_TRUE(engine::Physics::Raycast({3, 5, 0}, {0, -1, 0}, 10, -1));
}

// Contacts are worked out only for pairs with a simulated body in them: what a
// script moves (a plain collider or a kinematic body) must still push one.
TEST_F(PhysicsSimulationTest, WhatAScriptMovesPushesSimulatedBodies) {
    struct Case {
        const char* name;
        bool kinematicBody;
    };
    for (const Case& c : {Case{"plain collider", false}, Case{"kinematic body", true}}) {
        SCOPED_TRACE(c.name);
        BoxCollider* floor = BoxAt("Floor", {0, -0.5f, 0}, {40, 1, 40});
        BoxCollider* crate = BoxAt("Crate", {0, 0.5f, 0}, {1, 1, 1});
        crate->gameObject()->AddComponent<engine::Rigidbody>();
        BoxCollider* pusher = BoxAt("Pusher", {-3, 0.6f, 0}, {1, 1, 1});
        if (c.kinematicBody) pusher->gameObject()->AddComponent<engine::Rigidbody>()->SetKinematic(true);
        world.Advance(0.5);  // the crate settles
        const float settledX = crate->transform().position().x;
        // 2 m/s along +x for 2 s: the pusher's face reaches x = 0.5 and goes on by 1.5 m.
        for (int frame = 1; frame <= 120; ++frame) {
            pusher->transform().SetPosition({-3 + 4.0f * frame / 120.0f, 0.6f, 0});
            world.Step(1);
        }
        EXPECT_GT(crate->transform().position().x, settledX + 1.0f);
        for (BoxCollider* b : {floor, crate, pusher}) engine::DestroyImmediate(b->gameObject());
    }
}

class CharacterControllerTest : public PhysicsSimulationTest {
protected:
    void SetUp() override {
        BoxAt("Floor", {0, -0.5f, 0}, {40, 1, 40});
        BoxAt("Wall", {0, 1, 3}, {10, 2, 1}, 8);  // near face at z = 2.5
        GameObject* g = world.NewObject("Hero");
        g->transform().SetPosition({0, 0, 0});
        controller = g->AddComponent<engine::CharacterController>();
        controller->SetCenter({0, 1, 0});
        world.Step(1);
    }
    engine::CharacterController* controller = nullptr;
};

TEST_F(CharacterControllerTest, SlidesAlongAWallInsteadOfPassingThrough) {
    // Diagonally into the wall: the z part is stopped at the wall, the x part slides on.
    const int flags = controller->Move({3, 0, 4});
    const glm::vec3 p = controller->transform().position();
    EXPECT_TRUE(flags & engine::CollisionFlags::Sides);
    EXPECT_NEAR(p.z, 2.0f, 0.02f);  // radius 0.5 short of the wall's face
    EXPECT_GT(p.x, 2.9f);
}

TEST_F(CharacterControllerTest, GroundedOnlyWhenTheLastMoveEndedOnTheFloor) {
    controller->transform().SetPosition({0, 1, 0});
    EXPECT_EQ(controller->Move({0, -0.3f, 0}), engine::CollisionFlags::None);
    EXPECT_FALSE(controller->isGrounded());
    EXPECT_TRUE(controller->Move({0, -2, 0}) & engine::CollisionFlags::Below);
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(controller->transform().position().y, 0.0f, 0.02f);
    controller->Move({1, 0, 0});
    EXPECT_FALSE(controller->isGrounded());
}

TEST_F(CharacterControllerTest, IgnoresTriggersAndLayersTheMatrixSkips) {
    BoxAt("Gate", {-5, 1, 1}, {1, 2, 1})->SetTrigger(true);
    controller->transform().SetPosition({-8, 0.01f, 1});
    controller->Move({6, 0, 0});
    EXPECT_NEAR(controller->transform().position().x, -2, 1e-3);
    engine::Physics::IgnoreLayerCollision(0, 8);
    controller->transform().SetPosition({0, 0.01f, 0});
    controller->Move({0, 0, 6});
    EXPECT_NEAR(controller->transform().position().z, 6, 1e-3);
}

}  // namespace
