#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshDoorArea.h"
#include "tests/support/TestWorld.h"
#include "tests/support/ThreeRoomNavMesh.h"

using engine::NavMesh;
using engine::NavMeshHit;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;

namespace {

class NavMeshQueryTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        level = world.NewObject("Level");
        surface = testing_support::ThreeRoomNavMesh::Build(level);
        ASSERT_TRUE(surface->data().built()) << surface->data().error();
    }
    engine::GameObject* level = nullptr;
    engine::NavMeshSurface* surface = nullptr;
};

float PathLength(const NavMeshPath& p) {
    float d = 0;
    for (std::size_t i = 1; i < p.corners.size(); ++i) d += glm::distance(p.corners[i - 1], p.corners[i]);
    return d;
}

TEST_F(NavMeshQueryTest, PathAroundAWallIsCompleteAndBendsAroundItsEnd) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-10, 0, 0}, {0, 0, 0}, NavMesh::AllAreas, &path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(glm::distance(path.corners.back(), glm::vec3(0, 0, 0)), 0, 0.1);
    EXPECT_GT(path.corners[1].z, 3.0f) << path.corners[1].x << "," << path.corners[1].z;  // through the gap at the wall's far end
    EXPECT_GT(PathLength(path), 12.0f);  // the straight line would be 10
}

TEST_F(NavMeshQueryTest, PathToTheLedgeIsPartialAndStopsShort) {
    NavMeshHit top;
    ASSERT_TRUE(NavMesh::SamplePosition({-12, 3.2f, -3}, &top, 1, NavMesh::AllAreas));
    EXPECT_NEAR(top.position.y, testing_support::ThreeRoomNavMesh::kLedgeTop, 0.15);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, 0}, top.position, NavMesh::AllAreas, &path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_GT(glm::distance(path.corners.back(), top.position), 1.0f);
}

TEST_F(NavMeshQueryTest, SourceOffTheMeshGivesAnInvalidPathWithNoCorners) {
    NavMeshPath path;
    path.corners = {{1, 2, 3}};
    EXPECT_FALSE(NavMesh::CalculatePath({0, 50, 0}, {0, 0, 0}, NavMesh::AllAreas, &path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavMeshQueryTest, ClosedDoorPassesOnlyMasksWithTheDoorArea) {
    struct Case {
        const char* name;
        bool open;
        int mask;
        NavMeshPathStatus expected;
    };
    const Case cases[] = {
        {"closed, walkable only", false, NavMesh::WalkableMask, NavMeshPathStatus::PathPartial},
        {"closed, walkable and doors", false, NavMesh::WalkableMask | NavMesh::DoorMask, NavMeshPathStatus::PathComplete},
        {"closed, all areas", false, NavMesh::AllAreas, NavMeshPathStatus::PathComplete},
        {"open, walkable only", true, NavMesh::WalkableMask, NavMeshPathStatus::PathComplete},
        {"open, all areas", true, NavMesh::AllAreas, NavMeshPathStatus::PathComplete},
    };
    auto* door = world.NewObject("Door", &level->transform())->AddComponent<engine::NavMeshDoorArea>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        door->SetOpen(c.open);
        EXPECT_EQ(door->isOpen(), c.open);
        NavMeshPath path;
        NavMesh::CalculatePath({0, 0, 0}, {10, 0, 0}, c.mask, &path);
        EXPECT_EQ(path.status, c.expected);
    }
    EXPECT_EQ(surface->data().doorCount(), 1);
}

TEST_F(NavMeshQueryTest, RaycastIsBlockedByAWallAndNotInsideARoom) {
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::Raycast({-10, 0, 0}, {0, 0, 0}, &hit, NavMesh::AllAreas));
    EXPECT_TRUE(hit.hit);
    // Stopped at the wall's face less the agent radius the mesh was built for.
    EXPECT_NEAR(hit.position.x, -5.2f - 0.4f, 0.25);
    EXPECT_NEAR(hit.normal.x, -1, 0.05);

    EXPECT_FALSE(NavMesh::Raycast({-10, 0, 0}, {-7, 0, -2}, &hit, NavMesh::AllAreas));
    EXPECT_FALSE(hit.hit);
    EXPECT_NEAR(glm::distance(hit.position, glm::vec3(-7, 0, -2)), 0, 0.05);
    // Through the closed doorway: blocked for walkable only, open for all areas.
    EXPECT_TRUE(NavMesh::Raycast({0, 0, 0}, {10, 0, 0}, &hit, NavMesh::WalkableMask));
    EXPECT_FALSE(NavMesh::Raycast({0, 0, 0}, {10, 0, 0}, &hit, NavMesh::AllAreas));
}

TEST_F(NavMeshQueryTest, SamplePositionFindsTheNearestPointWithinTheRadius) {
    struct Case {
        const char* name;
        glm::vec3 source;
        float radius;
        bool found;
        float y;
    };
    const Case cases[] = {
        {"above the floor", {0, 0.8f, 0}, 1, true, 0},
        {"too high for the radius", {0, 3, 2}, 1, false, 0},
        {"inside a wall: the floor beside it", {-5, 0, 0}, 1, true, 0},
        {"far outside the level", {100, 0, 0}, 5, false, 0},
        {"negative radius", {0, 0, 0}, -1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshHit hit;
        ASSERT_EQ(NavMesh::SamplePosition(c.source, &hit, c.radius, NavMesh::AllAreas), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (c.found) {
            EXPECT_NEAR(hit.position.y, c.y, 0.15);
            EXPECT_LE(hit.distance, c.radius);
            EXPECT_EQ(hit.mask, NavMesh::WalkableMask);
        }
    }
}

TEST_F(NavMeshQueryTest, NoSurfaceMeansNoMesh) {
    level->SetActive(false);
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({-10, 0, 0}, {-9, 0, 0}, NavMesh::AllAreas, &path));
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, nullptr, 1, NavMesh::AllAreas));
    EXPECT_TRUE(NavMesh::Raycast({0, 0, 0}, {1, 0, 0}, nullptr, NavMesh::AllAreas));
}

TEST(NavMeshBuildTest, GeometryWithNothingWalkableFailsWithAReason) {
    testing_support::TestWorld world;
    using Kind = engine::NavMeshBuildSource::Kind;
    engine::NavMeshData data;
    EXPECT_FALSE(data.Build({}, {}));
    EXPECT_EQ(data.error(), "nothing walkable");
    EXPECT_FALSE(data.Build({{Kind::Obstacle, glm::mat4(1.0f), {4, 1, 4}, 0}}, {}));
    EXPECT_FALSE(data.Build({{Kind::Door, glm::mat4(1.0f), {4, 1, 4}, engine::NavMesh::kMaxDoors}}, {}));
    EXPECT_FALSE(data.built());
}

}  // namespace
