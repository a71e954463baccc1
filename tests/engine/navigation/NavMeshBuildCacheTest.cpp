// Meshes are kept per distinct geometry: building the same sources again
// reuses the kept data (a mesh that answers the same, with its own door
// state), an edited geometry or other settings build afresh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshData.h"
#include "tests/support/ThreeRoomNavMesh.h"

namespace {

using engine::NavMeshBuildSettings;
using engine::NavMeshBuildSource;
using engine::NavMeshData;
using Rooms = testing_support::ThreeRoomNavMesh;

std::vector<NavMeshBuildSource> Moved(float dx) {
    auto s = Rooms::Sources();
    s[2].transform = Rooms::At(-5 + dx, 1.5f, -1);  // the first wall
    return s;
}
NavMeshBuildSettings Coarser() {
    NavMeshBuildSettings s;
    s.cellSize = 0.3f;
    return s;
}
std::vector<NavMeshBuildSource> NothingWalkable() {
    return {{NavMeshBuildSource::Kind::Obstacle, Rooms::At(0, 0, 0), {2, 2, 2}, 0}};
}

class NavMeshBuildCacheTest : public ::testing::Test {
protected:
    void SetUp() override { NavMeshData::ForgetBuilds(); }
    void TearDown() override { NavMeshData::ForgetBuilds(); }
};

TEST_F(NavMeshBuildCacheTest, SameGeometryBuildsOnceAndOtherGeometryBuildsAgain) {
    struct Case {
        const char* what;
        std::vector<NavMeshBuildSource> sources;
        NavMeshBuildSettings settings;
        bool builds;  // whether this Build runs a build (after the cases before it)
        bool ok;
    };
    const Case cases[] = {
        {"first build", Rooms::Sources(), {}, true, true},
        {"same geometry again", Rooms::Sources(), {}, false, true},
        {"a wall moved 1 cm", Moved(0.01f), {}, true, true},
        {"the moved wall again", Moved(0.01f), {}, false, true},
        {"the first geometry still kept", Rooms::Sources(), {}, false, true},
        {"other cell size", Rooms::Sources(), Coarser(), true, true},
        {"a failing geometry", NothingWalkable(), {}, true, false},
        {"the failure again, kept with its reason", NothingWalkable(), {}, false, false},
    };
    std::string firstError;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long long before = NavMeshData::BuildCount();
        NavMeshData mesh;
        EXPECT_EQ(mesh.Build(c.sources, c.settings), c.ok);
        EXPECT_EQ(NavMeshData::BuildCount() - before, c.builds ? 1 : 0);
        EXPECT_EQ(mesh.built(), c.ok);
        if (!c.ok) {
            EXPECT_FALSE(mesh.error().empty());
            if (firstError.empty()) firstError = mesh.error();
            EXPECT_EQ(mesh.error(), firstError);
        }
    }
}

// A mesh made from kept data answers as the one built, and its doors are its own.
TEST_F(NavMeshBuildCacheTest, AKeptMeshAnswersAsTheBuiltOneWithDoorsOfItsOwn) {
    NavMeshData built, kept;
    ASSERT_TRUE(built.Build(Rooms::Sources(), {}));
    const long long builds = NavMeshData::BuildCount();
    ASSERT_TRUE(kept.Build(Rooms::Sources(), {}));
    EXPECT_EQ(NavMeshData::BuildCount(), builds);
    EXPECT_EQ(kept.polygonCount(), built.polygonCount());
    EXPECT_EQ(kept.doorCount(), 1);
    const glm::vec3 a{-10, 0, 0}, c{10, 0, 0};
    engine::NavMeshPath p1, p2;
    ASSERT_TRUE(built.CalculatePath(a, c, engine::NavMesh::AllAreas, &p1));
    ASSERT_TRUE(kept.CalculatePath(a, c, engine::NavMesh::AllAreas, &p2));
    ASSERT_EQ(p1.corners.size(), p2.corners.size());
    for (std::size_t i = 0; i < p1.corners.size(); ++i) EXPECT_EQ(p1.corners[i], p2.corners[i]);

    // Opening the door on one mesh leaves the other's closed.
    kept.SetDoorOpen(0, true);
    EXPECT_TRUE(kept.IsDoorOpen(0));
    EXPECT_FALSE(built.IsDoorOpen(0));
    EXPECT_FALSE(built.CalculatePath(a, c, engine::NavMesh::WalkableMask, &p1) &&
                 p1.status == engine::NavMeshPathStatus::PathComplete);
    ASSERT_TRUE(kept.CalculatePath(a, c, engine::NavMesh::WalkableMask, &p2));
    EXPECT_EQ(p2.status, engine::NavMeshPathStatus::PathComplete);
}

// The geometry's name: shared by meshes of one kept build, never by others,
// and none while nothing is built (so a cache keyed by it is never fooled).
TEST_F(NavMeshBuildCacheTest, GeometryIdNamesOneKeptBuild) {
    NavMeshData unbuilt, first, again, moved, failed, afterForgetting;
    EXPECT_EQ(unbuilt.geometryId(), 0u);
    ASSERT_TRUE(first.Build(Rooms::Sources(), {}));
    ASSERT_TRUE(again.Build(Rooms::Sources(), {}));
    ASSERT_TRUE(moved.Build(Moved(0.01f), {}));
    EXPECT_FALSE(failed.Build(NothingWalkable(), {}));
    EXPECT_NE(first.geometryId(), 0u);
    EXPECT_EQ(again.geometryId(), first.geometryId());
    EXPECT_NE(moved.geometryId(), first.geometryId());
    EXPECT_EQ(failed.geometryId(), 0u);
    again.SetDoorOpen(0, true);  // door states are not geometry
    EXPECT_EQ(again.geometryId(), first.geometryId());
    NavMeshData::ForgetBuilds();
    ASSERT_TRUE(afterForgetting.Build(Rooms::Sources(), {}));
    EXPECT_NE(afterForgetting.geometryId(), first.geometryId());  // built afresh: a new name
    ASSERT_TRUE(first.Build(Moved(0.01f), {}));
    EXPECT_NE(first.geometryId(), moved.geometryId());  // the moved one was forgotten too
    EXPECT_FALSE(first.Build(NothingWalkable(), {}));
    EXPECT_EQ(first.geometryId(), 0u);  // a failed rebuild leaves no name behind
}

}  // namespace
