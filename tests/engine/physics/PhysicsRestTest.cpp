/*
 * Runs whole simulated scenes to check when a rigid body falls asleep, what wakes it and what
 * slows it. Each case builds its own TestWorld, places a floor whose top face is at y = 0, adds
 * one body, advances simulated time and then reads the body's state. BoxAt and CrateAt take no
 * world argument, so they are called after the case's world has been made.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/BoxAt.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::Rigidbody;

namespace {

// The box is 0.5 m on each side, so a crate resting on a floor with its top at y = 0 has its
// centre at y = 0.25. Without mayTurnIn the body keeps its default thresholds, with which it is
// expected to stay awake.
Rigidbody* CrateAt(glm::vec3 pos, bool mayTurnIn) {
    GameObject* g = GameObject::Create("Crate");
    g->transform().SetPosition(pos);
    g->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    auto* rb = g->AddComponent<Rigidbody>();
    if (mayTurnIn) rb->SetSleepThresholds(0.2f, 0.5f);
    return rb;
}

class PhysicsRestTest : public testing_support::WorldTest {};

TEST_F(PhysicsRestTest, OnlyBodiesThatAskForItSleepOnceStill) {
    for (bool asks : {false, true}) {
        SCOPED_TRACE(asks ? "asks to sleep" : "default");
        testing_support::TestWorld local;
        BoxAt("Floor", {0, -0.5f, 0}, {10, 1, 10});
        Rigidbody* crate = CrateAt({0, 1, 0}, asks);
        local.Advance(1.0);
        EXPECT_FALSE(crate->isSleeping());  // still falling or just landed
        local.Advance(3.0);
        // One check covers both runs: the crate that asked must be asleep by now, and the default
        // one must still be awake although it lies just as still.
        EXPECT_EQ(crate->isSleeping(), asks);
        EXPECT_NEAR(crate->transform().position().y, 0.25f, 0.03f);
    }
}

TEST_F(PhysicsRestTest, ASleepingBodyWakesWhenDisturbed) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas can't capture anything and get the crate and
        // floor as arguments.
        void (*disturb)(Rigidbody* crate, engine::BoxCollider* floor);
        float minDrop;  // metres it must move down (or negative: up at least) in the next second
    };
    const Case cases[] = {
        {"its floor leaves", [](Rigidbody*, engine::BoxCollider* f) { f->SetEnabled(false); }, 1.0f},
        {"a steady force", [](Rigidbody* c, engine::BoxCollider*) {
             // A force in the default mode acts for one fixed step, so a steady push has to be
             // added again in each FixedUpdate.
             struct Push : engine::Behaviour {
                 Rigidbody* body = nullptr;
                 void FixedUpdate() override { body->AddForce({0, 30, 0}); }
             };
             // The body is set straight after the component is added, before time advances, so
             // FixedUpdate doesn't meet the null default.
             c->gameObject()->AddComponent<Push>()->body = c;
         }, -0.5f},
        {"an impulse", [](Rigidbody* c, engine::BoxCollider*) { c->AddForce({0, 8, 0}, engine::ForceMode::Impulse); }, -0.5f},
        {"gravity turned up", [](Rigidbody*, engine::BoxCollider*) { engine::PhysicsWorld::Current().SetGravity({0, 9.81f, 0}); }, -0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld local;
        engine::BoxCollider* floor = BoxAt("Floor", {0, -0.5f, 0}, {10, 1, 10});
        Rigidbody* crate = CrateAt({0, 0.3f, 0}, true);
        local.Advance(4.0);
        // Stops the case here if the crate never slept, since the check that it woke would then
        // prove nothing.
        ASSERT_TRUE(crate->isSleeping());
        const float y = crate->transform().position().y;
        c.disturb(crate, floor);
        local.Advance(1.0);
        EXPECT_FALSE(crate->isSleeping());
        // Positive means down. The sign of minDrop picks the comparison: a crate going from 0.25
        // to 1.25 gives a drop of -1, which is below -0.5 and passes as a rise.
        const float drop = y - crate->transform().position().y;
        if (c.minDrop > 0)
            EXPECT_GT(drop, c.minDrop);
        else
            EXPECT_LT(drop, c.minDrop);
    }
}

TEST_F(PhysicsRestTest, DragAndRollingFrictionSlowABody) {
    struct Case {
        const char* name;
        float drag, rolling;
        // The limit of 10 for the freely rolling ball is above its starting speed, so there the
        // lower limit does the real checking.
        float maxSpeedAfter;  // m/s after 3 s, starting at 4 m/s
        float minSpeedAfter;
    };
    const Case cases[] = {
        {"a ball rolls on", 0, 0, 10, 1.0f},
        {"rolling friction stops it", 0, 0.2f, 0.05f, 0},
        {"drag slows it in the air too", 0.9f, 0, 0.1f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld local;
        BoxAt("Floor", {0, -0.5f, 0}, {200, 1, 200});
        GameObject* g = local.NewObject("Ball");
        g->transform().SetPosition({0, 0.25f, 0});
        g->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
        auto* ball = g->AddComponent<Rigidbody>();
        ball->SetDrag(c.drag);
        ball->SetRollingFriction(c.rolling);
        ball->SetVelocity({4, 0, 0});
        // At radius 0.25 m, a spin of 16 rad/s moves the lowest point back at 4 m/s, which cancels
        // the forward 4 m/s. With the contact point at rest, sliding friction has no slip to work
        // against and doesn't blur the result.
        ball->SetAngularVelocity({0, 0, -16});  // rolling, not sliding
        local.Advance(3.0);
        const float speed = glm::length(ball->velocity());
        EXPECT_LT(speed, c.maxSpeedAfter);
        EXPECT_GE(speed, c.minSpeedAfter);
    }
}

}  // namespace
