#include <gtest/gtest.h>

#include "autopilot/AutopilotRouteTarnwick.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshHit.h"
#include "tests/support/TestWorld.h"
#include "tests/support/ThreeRoomNavMesh.h"

namespace {

using engine::NavMesh;

class AutopilotRouteTest : public testing_support::WorldTest {
protected:
    void SetUp() override { testing_support::ThreeRoomNavMesh::Build(world.NewObject("Level")); }
    AutopilotRouteTarnwick route;
};

// Walking the route by its own steering, in steps of 0.25 m, ends at the goal through the gap.
TEST_F(AutopilotRouteTest, SteeringAlongThePathRoundsTheWallAndArrives) {
    const glm::vec3 start(-10, 0, 0), goal(0, 0, 0);
    ASSERT_TRUE(route.Plan(start, goal, NavMesh::AllAreas));
    EXPECT_GT(route.RemainingLength(start), 12.0f);  // the straight line would be 10
    glm::vec3 at = start;
    bool throughTheGap = false;
    for (int step = 0; step < 400 && !route.Arrived(at); ++step) {
        const glm::vec3 to = route.Steer(at) - at;
        const glm::vec3 flat(to.x, 0, to.z);
        at += glm::normalize(flat) * std::min(0.25f, glm::length(flat));
        if (std::fabs(at.x + 5.0f) < 0.3f) throughTheGap = throughTheGap || at.z > 3.0f;
    }
    EXPECT_TRUE(route.Arrived(at));
    EXPECT_TRUE(throughTheGap) << "crossed the wall at z " << at.z;
    EXPECT_LT(AutopilotRouteTarnwick::Flat(at, goal), route.reachRadius + 0.01f);
    EXPECT_EQ(route.nextCorner(), route.corners().size() - 1);
}

TEST_F(AutopilotRouteTest, ADoorAreaIsWalkedOnlyWithItsMask) {
    const glm::vec3 b(0, 0, 0), c(10, 0, 0);
    ASSERT_TRUE(route.Plan(b, c, NavMesh::AllAreas));
    EXPECT_NEAR(route.RemainingLength(b), 10.0f, 0.5f);
    // Walkable only: room C lies behind the door, and a partial path ends no nearer than the wall.
    const bool planned = route.Plan(b, c, NavMesh::WalkableMask);
    if (planned) {
        EXPECT_LT(route.goal().x, 5.0f);
    }
}

TEST_F(AutopilotRouteTest, NoPathLeavesTheRouteEmpty) {
    route.Plan({-10, 0, 0}, {0, 0, 0}, NavMesh::AllAreas);
    // Off the mesh altogether: nothing planned, and an earlier route is gone.
    EXPECT_FALSE(route.Plan({0, 50, 80}, {0, 0, 0}, NavMesh::AllAreas));
    EXPECT_TRUE(route.empty());
    EXPECT_TRUE(route.Arrived({3, 0, 3}));
    EXPECT_EQ(route.Steer({3, 0, 3}), glm::vec3(3, 0, 3));
    EXPECT_FLOAT_EQ(route.RemainingLength({3, 0, 3}), 0.0f);
}

}  // namespace
