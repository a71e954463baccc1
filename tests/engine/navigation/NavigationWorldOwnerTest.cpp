/*
 * Checks that navigation state belongs to a single engine: a surface, an agent's footing and the
 * stepping of frames in one engine have no effect in the other. The fixture builds the mesh in the
 * test world's engine and keeps a second engine without one. Objects land in whichever engine a
 * CurrentScope has made current, so both SetUp and AgentIn open a scope before they create
 * anything.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationWorld.h"
#include "tests/support/TestWorld.h"
#include "tests/support/ThreeRoomNavMesh.h"

using namespace engine;

namespace {
// A level's mesh in the test world's engine (first); another engine beside it
// (second) that has no level.
class NavigationWorldOwnerTest : public testing_support::WorldTest {
protected:
    Engine& first = world.engine();
    std::unique_ptr<Engine> second = std::make_unique<Engine>();
    NavMeshSurface* surface = nullptr;
    void SetUp() override {
        Engine::CurrentScope scope(first);
        surface = testing_support::ThreeRoomNavMesh::Build(GameObject::Create("Level"));
    }
    ~NavigationWorldOwnerTest() override {
        // A derived destructor body runs before members and base classes are destroyed, so the
        // second engine shuts down while the base fixture's world still exists.
        if (second) second->Shutdown();
    }
    NavMeshAgent* AgentIn(Engine& e) {
        Engine::CurrentScope scope(e);
        GameObject* g = GameObject::Create("Walker");
        // Both engines get the same point, so only the mesh beneath it can make the two agents'
        // answers differ.
        g->transform().SetPosition({-10, 0, -2});
        return g->AddComponent<NavMeshAgent>();
    }
};
}  // namespace

TEST_F(NavigationWorldOwnerTest, SurfacesAndAgentsJoinTheirOwnEnginesWorld) {
    EXPECT_EQ(first.Service<NavigationWorld>().activeSurface(), surface);
    EXPECT_EQ(second->Service<NavigationWorld>().activeSurface(), nullptr);
    NavMeshAgent* here = AgentIn(first);
    NavMeshAgent* there = AgentIn(*second);
    EXPECT_TRUE(here->isOnNavMesh());
    EXPECT_FALSE(there->isOnNavMesh()) << "another engine's mesh is not under it";
    EXPECT_EQ(&NavigationWorld::Of(*there), &second->Service<NavigationWorld>());
}

TEST_F(NavigationWorldOwnerTest, EachWorldMovesItsAgentsWithItsOwnFrames) {
    NavMeshAgent* a = AgentIn(first);
    ASSERT_TRUE(a->SetDestination({-7, 0, -2}));
    const glm::vec3 start = a->transform().position();
    second->RunFrames(60);
    EXPECT_EQ(a->transform().position(), start) << "the second engine's frames leave the first's agents";
    world.Step(60);
    EXPECT_NE(a->transform().position(), start);
}
