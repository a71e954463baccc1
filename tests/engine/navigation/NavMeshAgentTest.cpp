#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshDoorArea.h"
#include "tests/support/TestWorld.h"
#include "tests/support/ThreeRoomNavMesh.h"

using engine::NavMesh;
using engine::NavMeshAgent;

namespace {

class NavMeshAgentTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        level = world.NewObject("Level");
        testing_support::ThreeRoomNavMesh::Build(level);
    }
    NavMeshAgent* Agent(glm::vec3 at, int mask = NavMesh::AllAreas) {
        engine::GameObject* g = world.NewObject("Walker");
        g->transform().SetPosition(at);
        auto* a = g->AddComponent<NavMeshAgent>();
        a->SetAreaMask(mask);
        return a;
    }
    engine::GameObject* level = nullptr;
};

TEST_F(NavMeshAgentTest, ReachesItsDestinationAndTurnsTowardItsMotion) {
    NavMeshAgent* a = Agent({-10, 0, -2});
    ASSERT_TRUE(a->isOnNavMesh());
    EXPECT_GT(a->transform().forward().z, 0.99f);  // starts facing +z
    ASSERT_TRUE(a->SetDestination({-10, 0, 3}));
    a->SetDestination({-7, 0, -2});  // a new destination replaces the old one
    float bestFacing = -1;
    for (int i = 0; i < 240 && (a->hasPath() || i == 0); ++i) {
        world.Step(1);
        if (glm::length(a->velocity()) > 0.5f) bestFacing = std::max(bestFacing, a->transform().forward().x);
    }
    EXPECT_GT(bestFacing, 0.95f);  // turned to face +x, its direction of travel
    EXPECT_LT(glm::distance(a->transform().position(), glm::vec3(-7, 0, -2)), 0.15f);
    EXPECT_FALSE(a->hasPath());
    world.Step(5);
    EXPECT_LT(glm::length(a->velocity()), 0.01f);
}

TEST_F(NavMeshAgentTest, ClosedDoorStopsOnlyAgentsThatMayNotOpenDoors) {
    struct Case {
        const char* name;
        int mask;
        bool doorOpen;
        bool arrives;
    };
    const Case cases[] = {
        {"may not open doors, door closed", NavMesh::WalkableMask, false, false},
        {"may open doors, door closed", NavMesh::AllAreas, false, true},
        {"may not open doors, door open", NavMesh::WalkableMask, true, true},
    };
    auto* door = world.NewObject("Door", &level->transform())->AddComponent<engine::NavMeshDoorArea>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        door->SetOpen(c.doorOpen);
        NavMeshAgent* a = Agent({0, 0, 0}, c.mask);
        a->SetSpeed(6);
        a->SetDestination({10, 0, 0});
        world.Advance(5);
        const glm::vec3 p = a->transform().position();
        EXPECT_EQ(p.x > 5.5f, c.arrives) << p.x;
        if (c.arrives) {
            EXPECT_LT(glm::distance(p, glm::vec3(10, 0, 0)), 0.2f);
        }
        engine::DestroyImmediate(a->gameObject());
    }
}

TEST_F(NavMeshAgentTest, MoveSlidesAlongTheSurfaceAndStopsAtWalls) {
    NavMeshAgent* a = Agent({-10, 0, 0});
    for (int frame = 0; frame < 40; ++frame) a->Move({0.25f, 0, 0});  // 10 m in per-frame steps
    EXPECT_NEAR(a->transform().position().x, -5.6f, 0.25f);
    EXPECT_NEAR(a->transform().position().z, 0.0f, 0.05f);
}

TEST_F(NavMeshAgentTest, WarpAndScriptMovesPlaceTheAgentOnTheMesh) {
    NavMeshAgent* a = Agent({-10, 0, 0});
    EXPECT_TRUE(a->Warp({10, 0.5f, 0}));
    EXPECT_NEAR(a->transform().position().y, 0.0f, 0.15f);
    EXPECT_FALSE(a->Warp({100, 0, 0}));  // nowhere near the mesh
    EXPECT_FALSE(a->isOnNavMesh());
    // Moved by a script back over the mesh: it joins again on the next frame.
    a->transform().SetPosition({0, 0, 0});
    world.Step(1);
    EXPECT_TRUE(a->isOnNavMesh());
    ASSERT_TRUE(a->SetDestination({-10, 0, 0}));
    world.Advance(0.5);
    a->transform().SetPosition({0, 0, -3});  // a script teleports it mid-walk: it keeps its destination
    world.Advance(8);
    EXPECT_LT(glm::distance(a->transform().position(), glm::vec3(-10, 0, 0)), 0.2f);
}

TEST_F(NavMeshAgentTest, AgentsWaitForAMeshAndLeaveOneThatGoes) {
    level->SetActive(false);
    NavMeshAgent* a = Agent({-10, 0, 0});
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->SetDestination({-8, 0, 0}));
    level->SetActive(true);
    world.Step(1);
    EXPECT_TRUE(a->isOnNavMesh());
    world.Advance(3);  // the destination given before was kept
    EXPECT_LT(glm::distance(a->transform().position(), glm::vec3(-8, 0, 0)), 0.2f);
    level->SetActive(false);
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_EQ(a->surface(), nullptr);
}

}  // namespace
