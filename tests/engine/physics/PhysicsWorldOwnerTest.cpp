/*
 * Runs two engines side by side to check that colliders, raycasts, trigger events and the layer
 * matrix stay with the physics world of one engine. Calls that name no engine go to the current
 * one, which is the second by default; a CurrentScope switches to the first until the scope ends.
 * Similar objects are placed in both engines, so a mix-up would show as a wrong hit or count.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/BoxAt.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
struct TriggerLog : Behaviour {
    int enters = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
};

// The test world's engine (first) and another beside it (second, current after it is made).
class PhysicsWorldOwnerTest : public testing_support::WorldTest {
protected:
    Engine& first = world.engine();
    std::unique_ptr<Engine> second = std::make_unique<Engine>();
    // This runs before the members and the base fixture are destroyed, so the second engine is
    // shut down while the test world still exists.
    ~PhysicsWorldOwnerTest() override {
        if (second) second->Shutdown();
    }
    // The scope lasts until BoxAt has returned, so the box is made in the first engine and the
    // second is current again for the caller.
    BoxCollider* FirstBox(const char* name, glm::vec3 at) {
        Engine::CurrentScope scope(first);
        return BoxAt(name, at, {1, 1, 1});
    }
};
}  // namespace

TEST_F(PhysicsWorldOwnerTest, AColliderJoinsTheWorldOfItsOwnEngine) {
    BoxCollider* a = FirstBox("a", {0, 0, 5});
    BoxCollider* b = BoxAt("b", {0, 0, 10}, {1, 1, 1});  // made in the second engine
    EXPECT_EQ(&PhysicsWorld::Of(*a), &first.Service<PhysicsWorld>());
    EXPECT_EQ(&PhysicsWorld::Of(*b), &second->Service<PhysicsWorld>());
    EXPECT_EQ(first.Service<PhysicsWorld>().colliderCount(), 1u);
    EXPECT_EQ(second->Service<PhysicsWorld>().colliderCount(), 1u);

    // Box a at z = 5 is nearer on this ray than b at z = 10, so hitting b shows that the first
    // engine's collider isn't seen.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit)) << "the facade asks the current (second) engine";
    EXPECT_EQ(hit.collider, b);
    {
        Engine::CurrentScope scope(first);
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit));
        EXPECT_EQ(hit.collider, a);
    }
}

TEST_F(PhysicsWorldOwnerTest, EachWorldStepsWithItsOwnEnginesFrames) {
    // A trigger in each engine, each met by a moving sphere of the same engine.
    BoxCollider* zoneA = FirstBox("zoneA", {0, 0, 0});
    zoneA->SetTrigger(true);
    auto* logA = zoneA->gameObject()->AddComponent<TriggerLog>();
    {
        Engine::CurrentScope scope(first);
        GameObject::Create("ballA")->AddComponent<SphereCollider>()->transform().SetPosition({0, 0, 3});
    }
    BoxCollider* zoneB = BoxAt("zoneB", {0, 0, 0}, {1, 1, 1});
    zoneB->SetTrigger(true);
    auto* logB = zoneB->gameObject()->AddComponent<TriggerLog>();
    auto* ballB = GameObject::Create("ballB")->AddComponent<SphereCollider>();
    ballB->transform().SetPosition({0, 0, 3});

    ballB->transform().SetPosition({0, 0, 0});
    // The overlap lasts through all three frames but counts as one enter.
    second->RunFrames(3);
    EXPECT_EQ(logB->enters, 1);
    EXPECT_EQ(logA->enters, 0) << "the first engine's world did not step";
    // ballA is still at z = 3, outside zoneA, which ends at z = 0.5. Only ballB stands at the
    // origin, so an enter here would mean the worlds share colliders.
    world.Step(3);
    EXPECT_EQ(logA->enters, 0) << "the second engine's ball is not in the first world";
}

TEST_F(PhysicsWorldOwnerTest, LayersOutside0To31AreRefusedByTheMatrix) {
    PhysicsWorld& w = second->Service<PhysicsWorld>();
    Physics::IgnoreLayerCollision(3, 40);
    EXPECT_TRUE(world.log().Contains("layers 3 and 40: a layer is 0..31"));
    EXPECT_FALSE(w.GetIgnoreLayerCollision(3, 3)) << "nothing changed";
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(-1, 3));
    EXPECT_EQ(w.CollisionMaskOf(32), 0);
    // -1 has all 32 bits set: layer 31 is valid and still collides with every layer.
    EXPECT_EQ(w.CollisionMaskOf(31), -1);
    // One message for each call given a bad layer: 40, -1 and 32. The calls with layers 3 and 31
    // add none.
    EXPECT_EQ(world.log().Count("0..31"), 3u);
}
