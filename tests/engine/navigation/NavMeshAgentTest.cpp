/*
 * Drives agents over a small level of three rooms and checks that they arrive, respect doors and
 * walls, and cope with a mesh that is missing, switched off or rebuilt. Most tests go through the
 * agent component: the fixture builds the level first, then an agent is placed, given a
 * destination and moved by stepping the world. One test works on the mesh data directly, without
 * components, to check that ids of removed agents are refused. Positions are compared with
 * tolerances, since agents stop near their target and not exactly on it.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <functional>

#include "engine/core/Debug.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshData.h"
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
    // The position is set before the component is added, so the agent can join the mesh where it
    // stands without waiting for a frame.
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
    // The i == 0 part lets one frame run even if no path is ready yet. The limit of 240 frames, 4
    // s, ends the loop if the agent does not arrive.
    for (int i = 0; i < 240 && (a->hasPath() || i == 0); ++i) {
        world.Step(1);
        // Facing is sampled only at walking speed, because the turn toward +x is meant to follow
        // the motion.
        if (glm::length(a->velocity()) > 0.5f) bestFacing = std::max(bestFacing, a->transform().forward().x);
    }
    EXPECT_GT(bestFacing, 0.95f);  // turned to face +x, its direction of travel
    EXPECT_LT(glm::distance(a->transform().position(), glm::vec3(-7, 0, -2)), 0.15f);
    // Arriving clears the path, and the agent then comes to rest.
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
    // One door component serves all cases; its state is set anew before each agent is created.
    auto* door = world.NewObject("Door", &level->transform())->AddComponent<engine::NavMeshDoorArea>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        door->SetOpen(c.doorOpen);
        NavMeshAgent* a = Agent({0, 0, 0}, c.mask);
        // At 6 m/s five seconds allow up to 30 m for a trip of 10 m, so an agent that falls short
        // was blocked and not merely slow.
        a->SetSpeed(6);
        a->SetDestination({10, 0, 0});
        world.Advance(5);
        const glm::vec3 p = a->transform().position();
        // An x beyond 5.5 means it got through the doorway into the target's room. The position is
        // printed when the check fails.
        EXPECT_EQ(p.x > 5.5f, c.arrives) << p.x;
        if (c.arrives) {
            EXPECT_LT(glm::distance(p, glm::vec3(10, 0, 0)), 0.2f);
        }
        // Removed at once, so the next case does not start with another agent still standing on
        // the mesh.
        engine::DestroyImmediate(a->gameObject());
    }
}

TEST_F(NavMeshAgentTest, MoveSlidesAlongTheSurfaceAndStopsAtWalls) {
    NavMeshAgent* a = Agent({-10, 0, 0});
    // Move acts immediately, with no world step between calls. Unhindered, the agent would end at
    // x = 0; it stops at the wall's face at -5.2 less its radius of 0.4, so near -5.6.
    for (int frame = 0; frame < 40; ++frame) a->Move({0.25f, 0, 0});  // 10 m in per-frame steps
    EXPECT_NEAR(a->transform().position().x, -5.6f, 0.25f);
    EXPECT_NEAR(a->transform().position().z, 0.0f, 0.05f);
}

TEST_F(NavMeshAgentTest, WarpAndScriptMovesPlaceTheAgentOnTheMesh) {
    NavMeshAgent* a = Agent({-10, 0, 0});
    EXPECT_TRUE(a->Warp({10, 0.5f, 0}));
    // The warp target lies 0.5 m above the floor, and the agent is put down on the mesh surface.
    EXPECT_NEAR(a->transform().position().y, 0.0f, 0.15f);
    // A warp that finds no mesh nearby returns false and also takes the agent off the mesh it was
    // on.
    EXPECT_FALSE(a->Warp({100, 0, 0}));  // nowhere near the mesh
    EXPECT_FALSE(a->isOnNavMesh());
    // Moved by a script back over the mesh: it joins again on the next frame.
    a->transform().SetPosition({0, 0, 0});
    world.Step(1);
    EXPECT_TRUE(a->isOnNavMesh());
    ASSERT_TRUE(a->SetDestination({-10, 0, 0}));
    world.Advance(0.5);
    a->transform().SetPosition({0, 0, -3});  // a script teleports it mid-walk: it keeps its destination
    // Nobody sets the destination again after the teleport, so the agent has to find a new way
    // from (0, 0, -3) to its old target.
    world.Advance(8);
    EXPECT_LT(glm::distance(a->transform().position(), glm::vec3(-10, 0, 0)), 0.2f);
}

TEST_F(NavMeshAgentTest, AgentsWaitForAMeshAndLeaveOneThatGoes) {
    // Switching the level off takes its mesh away, so the agent is created with nothing to stand
    // on.
    level->SetActive(false);
    NavMeshAgent* a = Agent({-10, 0, 0});
    EXPECT_FALSE(a->isOnNavMesh());
    // Returns false because no path can be made now, yet the destination is remembered and used
    // once a mesh appears.
    EXPECT_FALSE(a->SetDestination({-8, 0, 0}));
    level->SetActive(true);
    world.Step(1);
    EXPECT_TRUE(a->isOnNavMesh());
    world.Advance(3);  // the destination given before was kept
    EXPECT_LT(glm::distance(a->transform().position(), glm::vec3(-8, 0, 0)), 0.2f);
    level->SetActive(false);
    // The loss shows straight away, without a frame in between.
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_EQ(a->surface(), nullptr);
}

// An id outlives its agent: once the slot holds another agent (or the mesh
// was rebuilt) every call with the old id is refused, loudly, and the new
// agent is left as it was.
TEST(NavMeshAgentIdTest, AStaleIdNeverMovesTheAgentInItsSlot) {
    testing_support::TestWorld world;
    using engine::NavMeshAgentId;
    using engine::NavMeshData;
    // Each call receives the outdated id. The calls that return something also check within the
    // lambda that the answer is a refusal.
    struct Case {
        const char* name;
        std::function<void(NavMeshData&, NavMeshAgentId)> call;
    };
    const Case cases[] = {
        {"move", [](NavMeshData& d, NavMeshAgentId id) { d.MoveAgent(id, {3, 0, 0}); }},
        {"set a target", [](NavMeshData& d, NavMeshAgentId id) { EXPECT_FALSE(d.SetAgentTarget(id, {-12, 0, 3})); }},
        {"change parameters", [](NavMeshData& d, NavMeshAgentId id) { d.UpdateAgent(id, {0.4f, 1.8f, 0, 0, 1}); }},
        {"stop", [](NavMeshData& d, NavMeshAgentId id) { d.StopAgent(id); }},
        {"clear the target", [](NavMeshData& d, NavMeshAgentId id) { d.ClearAgentTarget(id); }},
        {"remove", [](NavMeshData& d, NavMeshAgentId id) { d.RemoveAgent(id); }},
        {"read the state", [](NavMeshData& d, NavMeshAgentId id) { EXPECT_FALSE(d.AgentState(id).onMesh); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets its own mesh and crowd, so an effect of one call cannot carry over to
        // the next.
        NavMeshData data;
        ASSERT_TRUE(data.Build(testing_support::ThreeRoomNavMesh::Sources(), {})) << data.error();
        const NavMeshAgentId old = data.AddAgent({-10, 0, 0}, {});
        data.RemoveAgent(old);
        const NavMeshAgentId now = data.AddAgent({-8, 0, 0}, {});
        ASSERT_EQ(now.index1, old.index1);  // the slot was reused: the case this guards
        ASSERT_NE(now, old);
        ASSERT_TRUE(data.SetAgentTarget(now, {-8, 0, 3}));
        const glm::vec3 before = data.AgentState(now).position;
        // Capturing starts after the set-up, so a "stale" message can come only from the call
        // under test.
        engine::Debug::Capture log;
        c.call(data, old);
        EXPECT_TRUE(log.Contains("stale")) << "the refusal is logged";
        EXPECT_FALSE(data.HasAgent(old));
        ASSERT_TRUE(data.HasAgent(now));
        const engine::NavMeshAgentState s = data.AgentState(now);
        EXPECT_EQ(s.position, before);
        EXPECT_TRUE(s.hasTarget);
        // Advances the crowd by half a second without a world frame; the target lies toward +z, so
        // z must grow.
        data.UpdateCrowd(0.5f);
        EXPECT_GT(data.AgentState(now).position.z, before.z + 0.1f) << "still walks to its own target";
    }
    NavMeshData data;
    ASSERT_TRUE(data.Build(testing_support::ThreeRoomNavMesh::Sources(), {}));
    const NavMeshAgentId id = data.AddAgent({-10, 0, 0}, {});
    ASSERT_TRUE(data.HasAgent(id));
    ASSERT_TRUE(data.Build(testing_support::ThreeRoomNavMesh::Sources(), {}));
    EXPECT_FALSE(data.HasAgent(id)) << "a rebuilt mesh has a new crowd";
    EXPECT_FALSE(data.HasAgent({})) << "the null id";
}

TEST_F(NavMeshAgentTest, AnAgentRejoinsAMeshRebuiltUnderIt) {
    NavMeshAgent* a = Agent({-10, 0, 0});
    ASSERT_TRUE(a->isOnNavMesh());
    // Whatever is logged from here on fails the test at the end, so the agent has to drop its old
    // id quietly instead of using it on the rebuilt mesh.
    engine::Debug::Capture log;
    ASSERT_TRUE(level->GetComponent<engine::NavMeshSurface>()->BuildNavMesh());
    // The rebuild leaves the agent off the mesh until its next frame, when it joins the new one.
    EXPECT_FALSE(a->isOnNavMesh());
    world.Step(1);
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_TRUE(a->SetDestination({-8, 0, 0}));
    world.Advance(3);
    EXPECT_LT(glm::distance(a->transform().position(), glm::vec3(-8, 0, 0)), 0.2f);
    for (const auto& line : log.lines()) ADD_FAILURE() << line.text;
}

}  // namespace
