/*
 * Asks the navigation mesh for paths, ray hits and nearest points, and checks both the answers and
 * the status that explains them. The fixture builds a three-room level and queries it through the
 * static NavMesh calls; the tests after it build mesh data directly, with their own sources or
 * settings. Queries distinguish three outcomes: a full answer, a lesser one such as a partial path
 * or a blocked ray, and a failure to answer at all. Result objects are often filled with junk
 * first to show that a failed query overwrites them. The final tests cover build input that must
 * be refused with a readable reason.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshDoorArea.h"
#include "tests/support/TestWorld.h"
#include "tests/support/ThreeRoomNavMesh.h"

using engine::NavMesh;
using engine::NavMeshHit;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::NavMeshStatus;

// Comparisons with NaN are false, so a plain range check can let it through; the queries have to
// reject it explicitly.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

namespace {

class NavMeshQueryTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        level = world.NewObject("Level");
        surface = testing_support::ThreeRoomNavMesh::Build(level);
        // A level that did not build ends the test here with the build's own reason, before any
        // query can give misleading results.
        ASSERT_TRUE(surface->data().built()) << surface->data().error();
    }
    engine::GameObject* level = nullptr;
    engine::NavMeshSurface* surface = nullptr;
};

// Adds up the distances between neighbouring corners. Starting at 1 makes an empty or one-corner
// path come out as 0.
float PathLength(const NavMeshPath& p) {
    float d = 0;
    for (std::size_t i = 1; i < p.corners.size(); ++i) d += glm::distance(p.corners[i - 1], p.corners[i]);
    return d;
}

TEST_F(NavMeshQueryTest, PathAroundAWallIsCompleteAndBendsAroundItsEnd) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-10, 0, 0}, {0, 0, 0}, NavMesh::AllAreas, &path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // Start, at least one bend and the end: two corners would mean a straight line through the
    // wall.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(glm::distance(path.corners.back(), glm::vec3(0, 0, 0)), 0, 0.1);
    EXPECT_GT(path.corners[1].z, 3.0f) << path.corners[1].x << "," << path.corners[1].z;  // through the gap at the wall's far end
    // Going round the wall costs distance: with a bend at, say, (-5, 3.5) each leg is about 6.1 m,
    // so 12.2 m in all.
    EXPECT_GT(PathLength(path), 12.0f);  // the straight line would be 10
}

TEST_F(NavMeshQueryTest, PathToTheLedgeIsPartialAndStopsShort) {
    NavMeshHit top;
    // The ledge's top has mesh of its own, so a point on it can be sampled even though no path
    // leads up to it.
    ASSERT_TRUE(NavMesh::SamplePosition({-12, 3.2f, -3}, &top, 1, NavMesh::AllAreas));
    EXPECT_NEAR(top.position.y, testing_support::ThreeRoomNavMesh::kLedgeTop, 0.15);
    NavMeshPath path;
    // A partial path still counts as found; the status has to be read to learn that it stops
    // short.
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, 0}, top.position, NavMesh::AllAreas, &path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_GT(glm::distance(path.corners.back(), top.position), 1.0f);
}

TEST_F(NavMeshQueryTest, SourceOffTheMeshGivesAnInvalidPathWithNoCorners) {
    NavMeshPath path;
    // A leftover corner from an earlier use, which the failed query must clear.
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
        // The return value is not checked, since it is true for partial and complete paths alike;
        // the status tells them apart.
        NavMesh::CalculatePath({0, 0, 0}, {10, 0, 0}, c.mask, &path);
        EXPECT_EQ(path.status, c.expected);
    }
    // The door component works on the door already in the level's geometry and does not add a
    // second one.
    EXPECT_EQ(surface->data().doorCount(), 1);
}

TEST_F(NavMeshQueryTest, RaycastIsBlockedByAWallAndNotInsideARoom) {
    NavMeshHit hit;
    // True means blocked here, the reverse of the path query, where true means found.
    EXPECT_TRUE(NavMesh::Raycast({-10, 0, 0}, {0, 0, 0}, &hit, NavMesh::AllAreas));
    EXPECT_TRUE(hit.hit);
    // Stopped at the wall's face less the agent radius the mesh was built for.
    EXPECT_NEAR(hit.position.x, -5.2f - 0.4f, 0.25);
    // The normal points from the wall back toward where the ray came from.
    EXPECT_NEAR(hit.normal.x, -1, 0.05);

    EXPECT_FALSE(NavMesh::Raycast({-10, 0, 0}, {-7, 0, -2}, &hit, NavMesh::AllAreas));
    EXPECT_FALSE(hit.hit);
    // An unblocked ray reports its target as the end position.
    EXPECT_NEAR(glm::distance(hit.position, glm::vec3(-7, 0, -2)), 0, 0.05);
    // Through the closed doorway: blocked for walkable only, open for all areas.
    EXPECT_TRUE(NavMesh::Raycast({0, 0, 0}, {10, 0, 0}, &hit, NavMesh::WalkableMask));
    // The door area is part of the mask, so even a closed door does not stop the ray.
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
    // The wall is 0.4 m thick and the mesh keeps another 0.4 m away from its face, so from the
    // wall's centre the nearest floor is about 0.6 m off, within the radius of 1. The y values
    // matter only where a point is found.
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
            // The hit's mask names the area of the point that was found, not the areas that were
            // asked for.
            EXPECT_EQ(hit.mask, NavMesh::WalkableMask);
        }
    }
}

TEST_F(NavMeshQueryTest, NoSurfaceMeansNoMesh) {
    // Deactivating the level withdraws its mesh from the static queries.
    level->SetActive(false);
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({-10, 0, 0}, {-9, 0, 0}, NavMesh::AllAreas, &path));
    EXPECT_TRUE(path.query.failed);
    EXPECT_TRUE(path.query.Has(NavMeshStatus::NoMesh));
    // The hit pointer may be null when the caller needs only the yes or no.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, nullptr, 1, NavMesh::AllAreas));
    // With no mesh the ray counts as blocked, so a caller that looks only at the return value does
    // not take the way as clear.
    EXPECT_TRUE(NavMesh::Raycast({0, 0, 0}, {1, 0, 0}, nullptr, NavMesh::AllAreas));
    NavMeshHit hit;
    NavMesh::SamplePosition({0, 0, 0}, &hit, 1, NavMesh::AllAreas);
    EXPECT_TRUE(hit.status.failed && hit.status.Has(NavMeshStatus::NoMesh));
    NavMesh::Raycast({0, 0, 0}, {1, 0, 0}, &hit, NavMesh::AllAreas);
    EXPECT_TRUE(hit.status.failed && hit.status.Has(NavMeshStatus::NoMesh));
}

// Each way a path can fall short has its own answer; a failed query leaves no corners behind.
TEST_F(NavMeshQueryTest, PathStatusSaysWhyAPathIsShortOrMissing) {
    struct Case {
        const char* name;
        glm::vec3 source, target;
        NavMeshPathStatus status;
        bool failed;
        unsigned detail;  // exactly these detail bits
    };
    // Two bits together: the target was off the mesh, and the path therefore ends at the nearest
    // place found for it. The ledge case lacks the second bit because its target does lie on mesh.
    const unsigned partialOff = NavMeshStatus::PartialResult | NavMeshStatus::TargetOffMesh;
    const Case cases[] = {
        {"within a room", {-10, 0, 0}, {-7, 0, -2}, NavMeshPathStatus::PathComplete, false, NavMeshStatus::None},
        {"onto the ledge no path climbs", {0, 0, 0}, {-12, 3, -3}, NavMeshPathStatus::PathPartial, false,
         NavMeshStatus::PartialResult},
        // 1.6 m past the eroded edge: missed by the near search, found by the wide one.
        {"just past the floor's end", {-10, 0, 0}, {16, 0, 0}, NavMeshPathStatus::PathPartial, false, partialOff},
        {"well off the floor's side", {0, 0, 0}, {0, 0, 12}, NavMeshPathStatus::PathPartial, false, partialOff},
        {"beyond even the wide search", {0, 0, 0}, {100, 0, 0}, NavMeshPathStatus::PathInvalid, true,
         NavMeshStatus::TargetOffMesh},
        {"from high above the mesh", {0, 50, 0}, {0, 0, 0}, NavMeshPathStatus::PathInvalid, true,
         NavMeshStatus::SourceOffMesh},
        {"to a point that is not a number", {0, 0, 0}, {kNaN, 0, 0}, NavMeshPathStatus::PathInvalid, true,
         NavMeshStatus::InvalidParam},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshPath path;
        // Stale content again, so that the emptiness check below proves the failed query cleared
        // it.
        path.corners = {{1, 2, 3}};
        const bool found = NavMesh::CalculatePath(c.source, c.target, NavMesh::AllAreas, &path);
        // Complete and partial both return true; only an invalid path returns false.
        EXPECT_EQ(found, c.status != NavMeshPathStatus::PathInvalid);
        EXPECT_EQ(path.status, c.status);
        EXPECT_EQ(path.query.failed, c.failed) << path.query.ToString();
        // Compared as a whole and not bit by bit, so an unexpected extra reason fails too.
        EXPECT_EQ(path.query.detail, c.detail) << path.query.ToString();
        EXPECT_EQ(path.corners.empty(), c.failed);
        if (c.status == NavMeshPathStatus::PathPartial) {
            // A partial path has to end visibly short: the target past the floor's end, for
            // example, is 1.6 m from the mesh.
            EXPECT_GT(glm::distance(path.corners.back(), c.target), 1.0f);
        }
    }
}

TEST_F(NavMeshQueryTest, RaycastSaysBlockedReachedOrFailed) {
    struct Case {
        const char* name;
        glm::vec3 source, target;
        bool returned;  // Raycast's answer: blocked or failed
        bool hit;
        bool failed;
        unsigned detail;
    };
    // A failed ray answers like a blocked one in both the return value and hit, so status.failed
    // is what separates a wall from a question that could not be answered.
    const Case cases[] = {
        {"into the wall", {-10, 0, 0}, {0, 0, 0}, true, true, false, NavMeshStatus::None},
        {"across the room", {-10, 0, 0}, {-7, 0, -2}, false, false, false, NavMeshStatus::None},
        {"from high above the mesh", {0, 50, 0}, {1, 50, 0}, true, true, true, NavMeshStatus::SourceOffMesh},
        {"towards a point that is not a number", {0, 0, 0}, {0, kNaN, 0}, true, true, true, NavMeshStatus::InvalidParam},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshHit hit;
        // A junk distance, which a failed ray has to reset to 0.
        hit.distance = 99;
        EXPECT_EQ(NavMesh::Raycast(c.source, c.target, &hit, NavMesh::AllAreas), c.returned);
        EXPECT_EQ(hit.hit, c.hit);
        EXPECT_EQ(hit.status.failed, c.failed) << hit.status.ToString();
        EXPECT_EQ(hit.status.detail, c.detail) << hit.status.ToString();
        if (c.failed) {
            // Exact comparison works because the NaN case has it in the target; a NaN in the
            // source would not equal itself.
            EXPECT_EQ(hit.position, c.source);  // stopped where it stands, nothing left over
            EXPECT_EQ(hit.distance, 0.0f);
        }
    }
}

TEST_F(NavMeshQueryTest, SamplePositionFailsOnlyWhenItCannotBeAsked) {
    NavMeshHit hit;
    // A valid question with the answer "nothing there" returns false without being marked as
    // failed.
    EXPECT_FALSE(NavMesh::SamplePosition({100, 0, 0}, &hit, 5, NavMesh::AllAreas));  // nothing that near: an answer
    EXPECT_FALSE(hit.status.failed);
    // A negative radius is a bad question and not an empty result, so the same false now comes
    // with a failed status.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, &hit, -1, NavMesh::AllAreas));
    EXPECT_TRUE(hit.status.failed && hit.status.Has(NavMeshStatus::InvalidParam));
    EXPECT_FALSE(NavMesh::SamplePosition({kNaN, 0, 0}, &hit, 1, NavMesh::AllAreas));
    EXPECT_TRUE(hit.status.failed && hit.status.Has(NavMeshStatus::InvalidParam));
}

// A search allowed few nodes stops early with the best partial path and says so.
TEST(NavMeshSearchLimitTest, SearchOutOfNodesGivesAPartialPathThatSaysSo) {
    testing_support::TestWorld world;
    struct Case {
        const char* name;
        int nodes;
        NavMeshPathStatus status;
        bool outOfNodes;
    };
    // The default is read from a fresh settings object, so this case follows it if it changes.
    const Case cases[] = {
        {"default node limit", engine::NavMeshBuildSettings{}.searchNodes, NavMeshPathStatus::PathComplete, false},
        {"four nodes", 4, NavMeshPathStatus::PathPartial, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::NavMeshBuildSettings settings;
        // Four is the lowest value that Build accepts, and far too few for a route through two
        // rooms.
        settings.searchNodes = c.nodes;
        engine::NavMeshData data;
        ASSERT_TRUE(data.Build(testing_support::ThreeRoomNavMesh::Sources(), settings)) << data.error();
        NavMeshPath path;
        // Room A to room C: around the first wall, through the doorway.
        EXPECT_TRUE(data.CalculatePath({-10, 0, -2}, {12, 0, 0}, NavMesh::AllAreas, &path));
        EXPECT_EQ(path.status, c.status);
        // Running out of nodes is no failure: the caller gets a usable path and can read from the
        // detail bits why it is short.
        EXPECT_FALSE(path.query.failed);
        EXPECT_EQ(path.query.Has(NavMeshStatus::OutOfNodes), c.outOfNodes) << path.query.ToString();
        // The two bits go together here, since the node limit is the one reason for a partial path
        // in these cases.
        EXPECT_EQ(path.query.Has(NavMeshStatus::PartialResult), c.outOfNodes) << path.query.ToString();
    }
}

// Recast sees boxes as hollow shells: the inside of a tall block must not become floor.
TEST(NavMeshBuildTest, TheInsideOfATallBlockIsNotWalkable) {
    testing_support::TestWorld world;
    using Kind = engine::NavMeshBuildSource::Kind;
    using testing_support::ThreeRoomNavMesh;
    struct Case {
        const char* name;
        engine::NavMeshBuildSource block;
        glm::vec3 probe;
        bool walkable;
    };
    // The blocks stand on the floor's top at y = 0. An obstacle centred at y = 2 and 4 m high
    // reaches from 0 to 4, a platform centred at 1.5 and 3 m high from 0 to 3, so the probes sit
    // exactly at the bottom or top face. The last block swallows the entire floor.
    const Case cases[] = {
        {"the floor inside an obstacle", {Kind::Obstacle, ThreeRoomNavMesh::At(0, 2, 0), {6, 4, 6}, 0}, {0, 0, 0}, false},
        {"the top of that obstacle", {Kind::Obstacle, ThreeRoomNavMesh::At(0, 2, 0), {6, 4, 6}, 0}, {0, 4, 0}, false},
        {"the ground under a platform", {Kind::Walkable, ThreeRoomNavMesh::At(0, 1.5f, 0), {6, 3, 6}, 0}, {0, 0, 0}, false},
        {"the top of that platform", {Kind::Walkable, ThreeRoomNavMesh::At(0, 1.5f, 0), {6, 3, 6}, 0}, {0, 3, 0}, true},
        {"a floor wholly inside a wall block", {Kind::Obstacle, ThreeRoomNavMesh::At(0, 0, 0), {40, 6, 20}, 0}, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::NavMeshData data;
        // The result is not asserted, because a floor lying wholly inside a block may leave
        // nothing to build.
        data.Build({{Kind::Walkable, ThreeRoomNavMesh::At(0, -0.5f, 0), {20, 1, 20}, 0}, c.block}, {});
        // built() is asked first, so a mesh that failed to build counts as not walkable. The
        // radius of 0.5 m is well below the 3 m from a 6 m block's centre to its side, so a probe
        // cannot pick up the floor outside.
        EXPECT_EQ(data.built() && data.SamplePosition(c.probe, nullptr, 0.5f, NavMesh::AllAreas), c.walkable) << data.error();
    }
}

TEST(NavMeshBuildTest, AGridPastItsLimitsIsRefusedInWords) {
    testing_support::TestWorld world;
    using Kind = engine::NavMeshBuildSource::Kind;
    using testing_support::ThreeRoomNavMesh;
    struct Case {
        const char* name;
        std::vector<engine::NavMeshBuildSource> sources;
        int searchNodes;
        const char* error;  // the start of the error
    };
    // The first case spans 901 m in height, over 9000 cells at roughly 0.1 m each. The second
    // reaches from x = -950 to 950: 1900 / 0.2 = 9500 cells by 500 / 0.2 = 2500, about 23.7
    // million. The third is one below the lowest node count allowed.
    const Case cases[] = {
        {"one floor far below the other",
         {{Kind::Walkable, ThreeRoomNavMesh::At(0, 0, 0), {10, 1, 10}, 0},
          {Kind::Walkable, ThreeRoomNavMesh::At(0, -900, 0), {10, 1, 10}, 0}},
         4096,
         "navigation grid would be 9028 cells tall, more than the limit of 8191; the geometry reaches from y = -900.5 "
         "to y = 0.5 m, more than 817.3 m apart"},
        {"two large floors far apart",
         {{Kind::Walkable, ThreeRoomNavMesh::At(-700, 0, 0), {500, 1, 500}, 0},
          {Kind::Walkable, ThreeRoomNavMesh::At(700, 0, 0), {500, 1, 500}, 0}},
         4096,
         "navigation grid would be 9500 x 2500 cells, more than the limit of 4194304; the geometry spans 1900 x 500 m "
         "at 0.20 m cells"},
        {"too few search nodes", ThreeRoomNavMesh::Sources(), 3, "settings: searchNodes must be 4 to 65535, got 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::NavMeshBuildSettings settings;
        settings.searchNodes = c.searchNodes;
        engine::NavMeshData data;
        EXPECT_FALSE(data.Build(c.sources, settings));
        // The message names the measured size, the limit and the extent of the geometry, so
        // changing a limit, a cell size or the wording means updating these strings.
        EXPECT_EQ(data.error(), c.error);
        EXPECT_FALSE(data.built());
    }
}

TEST(NavMeshBuildTest, GeometryWithNothingWalkableFailsWithAReason) {
    testing_support::TestWorld world;
    using Kind = engine::NavMeshBuildSource::Kind;
    engine::NavMeshData data;
    // An empty list of sources is reported as an error and does not count as an empty mesh.
    EXPECT_FALSE(data.Build({}, {}));
    EXPECT_EQ(data.error(), "nothing walkable");
    // An obstacle alone offers no floor, not even on its own top.
    EXPECT_FALSE(data.Build({{Kind::Obstacle, glm::mat4(1.0f), {4, 1, 4}, 0}}, {}));
    EXPECT_FALSE(data.Build({{Kind::Door, glm::mat4(1.0f), {4, 1, 4}, engine::NavMesh::kMaxDoors}}, {}));
    // All three builds used the same object, and after the repeated failures it still reports
    // itself as unbuilt.
    EXPECT_FALSE(data.built());
}

}  // namespace
