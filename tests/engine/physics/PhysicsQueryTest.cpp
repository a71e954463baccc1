/*
 * Checks ray casts, sphere overlaps, the MayMeet bounds test and debug drawing against a small
 * scene. The fixture puts a wall in front of an item box, each on its own layer, so a ray from (0,
 * 1, 0) along +Z meets the wall first unless a mask or a change to the wall takes it out of the
 * way. The tests move, disable or relayer colliders and query again without stepping a frame, so a
 * query has to see the current state of the scene by itself. MayMeet is held first to fixed cases
 * and then to the results of real rays.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/trigonometric.hpp>
#include <limits>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsDebugDraw.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/BoxAt.h"
#include "tests/support/TestWorld.h"

using engine::BoxCollider;
using engine::GameObject;
using engine::Physics;
using engine::RaycastHit;

namespace {

constexpr int kWallLayer = 8;
constexpr int kItemLayer = 9;
// A mask has one bit for each layer, so layer 8 is 1 << 8 = 256.
constexpr int kWallMask = 1 << kWallLayer;

class PhysicsQueryTest : public testing_support::WorldTest {
protected:
    // A wall 1 m thick whose near face is at z = 4, on the wall layer, and
    // an item box farther on at z = 10.
    void SetUp() override {
        wall = BoxAt("Wall", {0, 1, 4.5f}, {4, 2, 1}, kWallLayer);
        item = BoxAt("Item", {0, 1, 10}, {1, 1, 1}, kItemLayer);
    }
    BoxCollider* wall = nullptr;
    BoxCollider* item = nullptr;
};

TEST_F(PhysicsQueryTest, RayStopsAtTheNearestColliderOnTheMask) {
    struct Case {
        const char* name;
        int mask;
        float maxDistance;
        const char* expected;  // null: nothing hit
        float distance;
    };
    // Distances run to the near faces: 4.5 - 0.5 = 4 for the wall and 10 - 0.5 = 9.5 for the item.
    // A reach of 3.9 therefore ends 0.1 short of the wall.
    const Case cases[] = {
        {"every layer: the wall first", Physics::AllLayers, 20, "Wall", 4},
        {"wall layer only", kWallMask, 20, "Wall", 4},
        {"item layer only: passes through the wall", 1 << kItemLayer, 20, "Item", 9.5f},
        {"too short to reach the wall", Physics::AllLayers, 3.9f, nullptr, 0},
        {"a layer nobody is on", 1 << 3, 20, nullptr, 0},
        {"infinite reach", Physics::AllLayers, std::numeric_limits<float>::infinity(), "Wall", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const bool got = Physics::Raycast({0, 1, 0}, {0, 0, 1}, c.maxDistance, c.mask, &hit);
        ASSERT_EQ(got, c.expected != nullptr);
        if (!got) continue;
        EXPECT_EQ(hit.collider->name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3);
        // The ray starts at z = 0 and runs along +Z, so the hit point's z equals the distance. The
        // normal faces back towards the ray, hence -1 below.
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3);
        EXPECT_NEAR(hit.normal.z, -1, 1e-3);
    }
}

TEST_F(PhysicsQueryTest, DegenerateRaysMeetNothing) {
    // Each call has one bad input: no direction, no reach, then a negative reach. They count as
    // plain misses, even though the wall stands 4 m ahead.
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 0}, 20, Physics::AllLayers));
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 0, Physics::AllLayers));
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, -5, Physics::AllLayers));
}

TEST_F(PhysicsQueryTest, TriggersAreHitByRays) {
    item->SetTrigger(true);
    RaycastHit hit;
    // Starts at z = 8, behind the wall's far face at 5, so the trigger at 9.5 is the first thing
    // in the way.
    ASSERT_TRUE(Physics::Raycast({0, 1, 8}, {0, 0, 1}, 5, Physics::AllLayers, &hit));
    EXPECT_EQ(hit.collider, item);
}

TEST_F(PhysicsQueryTest, DisabledAndInactiveCollidersDoNotExist) {
    wall->SetEnabled(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 20, Physics::AllLayers, &hit));
    EXPECT_EQ(hit.collider, item);
    item->gameObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 20, Physics::AllLayers));
    // The item is still inactive, so the hit below can only come from the wall being back.
    wall->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 20, Physics::AllLayers));
}

TEST_F(PhysicsQueryTest, CollidersFollowTheirTransformAndLayer) {
    // The wall now spans x from 8 to 12, clear of the ray at x = 0.
    wall->transform().SetPosition({10, 1, 4.5f});  // moved out of the ray's way by a script
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 20, Physics::AllLayers, &hit));
    EXPECT_EQ(hit.collider, item);
    item->gameObject()->SetLayer(3);
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 20, 1 << kItemLayer));
    // A parent's motion moves its child's collider.
    GameObject* parent = world.NewObject("Parent");
    // The wall stands at x = 10 when it is attached, so moving the parent by -10 brings it back
    // across the ray at x = 0.
    wall->transform().SetParent(&parent->transform(), true);
    parent->transform().SetPosition({-10, 0, 0});
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 20, Physics::AllLayers, &hit));
    EXPECT_EQ(hit.collider, wall);
}

TEST_F(PhysicsQueryTest, ScaleAndCentreShapeTheCollider) {
    wall->SetCenter({0, 0, -1});  // near face now at z = 3
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 20, Physics::AllLayers, &hit));
    EXPECT_NEAR(hit.distance, 3, 1e-3);
    wall->transform().SetLocalScale({1, 1, 3});  // 3 m thick around z = 4.5 - 3: spans 0 to 3
    // Scale multiplies the centre offset as well as the size: the box's middle is at 4.5 - 1 * 3 =
    // 1.5, with 1.5 m to either side. The ray starts at z = -2, outside the grown box, which puts
    // the near face at z = 0 a distance of 2 away.
    ASSERT_TRUE(Physics::Raycast({0, 1, -2}, {0, 0, 1}, 20, Physics::AllLayers, &hit));
    EXPECT_NEAR(hit.distance, 2, 1e-3);
}

TEST_F(PhysicsQueryTest, OverlapSphereFindsEveryTouchingColliderOnTheMask) {
    auto* sphere = world.NewObject("Ball")->AddComponent<engine::SphereCollider>();
    sphere->transform().SetPosition({0, 1, 7});
    auto* capsule = world.NewObject("Pill")->AddComponent<engine::CapsuleCollider>();
    capsule->transform().SetPosition({3, 1, 7});
    struct Case {
        const char* name;
        glm::vec3 centre;
        float radius;
        int mask;
        std::vector<engine::Collider*> expected;
    };
    // The wall's far face is at z = 5, 1 m from a centre at z = 6, so a radius of 1.6 reaches it
    // and 0.2 does not. The capsule's middle is 1.2 m from x = 1.8, so a radius of 0.75 stops 0.45
    // short of it and touches only because of the capsule's own width.
    const std::vector<Case> cases = {
        {"touches wall and ball", {0, 1, 6}, 1.6f, Physics::AllLayers, {wall, sphere}},
        {"same, wall layer only", {0, 1, 6}, 1.6f, kWallMask, {wall}},
        {"between everything", {0, 1, 6}, 0.2f, Physics::AllLayers, {}},
        {"reaches the capsule's side", {1.8f, 1, 7}, 0.75f, Physics::AllLayers, {capsule}},
        {"negative radius", {0, 1, 6}, -1, Physics::AllLayers, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Vectors compare element by element, so the order of the results counts too: the wall
        // comes before the ball.
        EXPECT_EQ(Physics::OverlapSphere(c.centre, c.radius, c.mask), c.expected);
    }
}

TEST_F(PhysicsQueryTest, DebugDrawIsSilentUntilARendererIsGiven) {
    struct Counter : engine::PhysicsDebugDraw {
        int lines = 0;
        void DrawLine(const glm::vec3&, const glm::vec3&, const glm::vec3&) override { ++lines; }
    } counter;
    Physics::DrawDebug();  // the no-op default
    Physics::SetDebugDraw(&counter);
    Physics::DrawDebug();
    // A box has 12 edges, so two boxes need 24 lines; drawing more is allowed.
    EXPECT_GE(counter.lines, 24);  // at least the two boxes' edges
    // The counter lives on this test's stack, so it must be taken out before the test ends or a
    // later DrawDebug could call a dead object.
    Physics::SetDebugDraw(nullptr);
}

// The bounds test that lets rays be skipped: it may say "maybe" too often,
// never "no" where a ray meets an accepted collider.
TEST_F(PhysicsQueryTest, MayMeetAnswersNoOnlyWhereNoRayMeetsAnAcceptedCollider) {
    auto items = [](engine::Collider& c) { return c.name() == "Item"; };
    struct Case {
        const char* name;
        std::vector<glm::vec3> directions;
        float maxDistance;
        int mask;
        bool expected;
    };
    // Colliders that the filter turns down do not block: the item counts as reachable through the
    // wall, where a real ray would stop. Its near face is at 9.5, so a reach of 8 says no and 9.51
    // says yes. The fan's last ray is at x = 0.05 * 9.5 = 0.475 when it gets there, just inside
    // the item's half width of 0.5.
    const Case cases[] = {
        {"the item ahead, through the wall", {{0, 0, 1}}, 20, Physics::AllLayers, true},
        {"short of the item (only the wall in reach)", {{0, 0, 1}}, 8, Physics::AllLayers, false},
        {"reaching just into the item's face", {{0, 0, 1}}, 9.51f, Physics::AllLayers, true},
        {"the item's layer left out", {{0, 0, 1}}, 20, kWallMask, false},
        {"backwards", {{0, 0, -1}}, 20, Physics::AllLayers, false},
        {"one ray of a fan towards it", {{-1, 0, 0}, {1, 0, 0}, {0.05f, 0, 1}}, 20, Physics::AllLayers, true},
        {"a fan to the sides only", {{-1, 0, 0}, {1, 0, 0}}, 20, Physics::AllLayers, false},
        {"no directions", {}, 20, Physics::AllLayers, false},
        {"a zero direction", {{0, 0, 0}}, 20, Physics::AllLayers, false},
        {"no reach", {{0, 0, 1}}, 0, Physics::AllLayers, false},
        {"infinite reach", {{0, 0, 1}}, std::numeric_limits<float>::infinity(), Physics::AllLayers, true},
        {"unnormalised direction", {{0, 0, 7}}, 20, Physics::AllLayers, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Physics::MayMeet({0, 1, 0}, c.directions, c.maxDistance, c.mask, items), c.expected);
    }
    // A collider moved since the last query is seen where it is now.
    item->transform().SetPosition({0, 1, 6});
    // The same ray with a reach of 8 was refused in the table, when the item's face was at 9.5; it
    // is now at 5.5.
    EXPECT_TRUE(Physics::MayMeet({0, 1, 0}, {{0, 0, 1}}, 8, Physics::AllLayers, items));
    item->SetEnabled(false);
    EXPECT_FALSE(Physics::MayMeet({0, 1, 0}, {{0, 0, 1}}, 8, Physics::AllLayers, items));
}

// Against the rays themselves: wherever one meets an accepted collider first,
// the bounds test of that ray says maybe.
TEST_F(PhysicsQueryTest, MayMeetNeverMissesWhatARayMeets) {
    // These boxes share the name of the fixture's item, so the filter accepts them all. They stand
    // in a row from x = -6 to 5 at varied heights and depths.
    for (int i = 0; i < 12; ++i)
        BoxAt("Item", {-6.0f + static_cast<float>(i), 0.5f + 0.25f * static_cast<float>(i % 3), 2.0f + static_cast<float>(i % 4)},
              {0.3f, 0.3f, 0.3f}, kItemLayer);
    auto items = [](engine::Collider& c) { return c.name() == "Item"; };
    int met = 0;
    for (int k = 0; k < 720; ++k) {
        // 720 steps of half a degree make one full turn, while the direction tilts up and down
        // three times on the way.
        const float turn = glm::radians(0.5f * static_cast<float>(k));
        const glm::vec3 direction{std::sin(turn), 0.1f * std::cos(3.0f * turn), std::cos(turn)};
        const glm::vec3 from{0.0f, 0.6f + 0.001f * static_cast<float>(k % 100), 0.0f};
        for (float reach : {1.5f, 4.0f, 12.0f}) {
            RaycastHit hit;
            // Raycast reports the nearest collider only, so a ray that meets the wall first does
            // not count, even with a box behind it. The collider is read only after a hit, when it
            // has been filled in.
            const bool hits = Physics::Raycast(from, direction, reach, Physics::AllLayers, &hit) && items(*hit.collider);
            // Where the ray meets no accepted collider first, MayMeet is free to give either
            // answer, so there is nothing to check.
            if (!hits) continue;
            ++met;
            ASSERT_TRUE(Physics::MayMeet(from, {direction}, reach, Physics::AllLayers, items)) << "ray " << k << " reach " << reach;
        }
    }
    // Without this lower bound the test would also pass if no ray had met a box at all.
    EXPECT_GT(met, 20);  // the sweep does meet the boxes (the wall hides some)
}

}  // namespace
