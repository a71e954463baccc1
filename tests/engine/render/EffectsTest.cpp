/*
 * Steps a world with trails and particle bursts and checks how many samples or particles they hold
 * and what mesh PrepareMesh() makes of them. Time moves only through world.Step() and
 * world.Advance(), so counts follow from the frame rate.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
class EffectsTest : public testing_support::WorldTest {};

TEST_F(EffectsTest, TrailKeepsTheLastSecondsAndClearsOnReuse) {
    GameObject* g = world.NewObject("Bullet");
    auto* trail = g->AddComponent<TrailRenderer>();
    trail->time = 0.2f;
    // Thirty frames are 0.5 s, well past the 0.2 s kept, so old samples must already have been
    // dropped.
    for (int i = 0; i < 30; ++i) {
        g->transform().Translate({0.5f, 0, 0}, Space::World);
        world.Step();
    }
    // At 60 frames per second 0.2 s holds about 12 samples.
    EXPECT_GE(trail->positionCount(), 11u);
    EXPECT_LE(trail->positionCount(), 14u);
    glm::mat4 m;
    const Mesh* mesh = trail->PrepareMesh({{0, 10, 0}, {1, 0, 0, 0}}, m);
    ASSERT_NE(mesh, nullptr);
    // Each sample becomes two vertices, one for either edge of the ribbon.
    EXPECT_EQ(mesh->vertices().size(), trail->positionCount() * 2);
    g->SetActive(false);
    g->SetActive(true);
    EXPECT_EQ(trail->positionCount(), 0u);
}

TEST_F(EffectsTest, BurstFliesFallsAndDies) {
    GameObject* g = world.NewObject("Hit");
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->burstCount = 12;
    ps->lifetime = 0.5f;
    ps->spread = 0.0f;  // straight up
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 12u);
    world.Step(3);
    glm::mat4 m;
    const Mesh* mesh = ps->PrepareMesh({}, m);
    ASSERT_NE(mesh, nullptr);
    // Four vertices for each of the 12 particles.
    EXPECT_EQ(mesh->vertices().size(), 48u);
    EXPECT_GT(mesh->boundsMax().y, 0.05f);
    // Together with the three steps before, this passes the 0.5 s lifetime.
    world.Advance(0.5);
    EXPECT_FALSE(ps->isAlive());
    EXPECT_EQ(ps->PrepareMesh({}, m), nullptr);
}

TEST_F(EffectsTest, EmitStopsAtTheCap) {
    auto* ps = world.NewObject("Fx")->AddComponent<ParticleSystem>();
    ps->maxParticles = 10;
    ps->Emit(25);
    EXPECT_EQ(ps->particleCount(), 10u);
}
}  // namespace
