/*
 * Runs the built level headless and polls its root objects for bullets, arrows and pets. Both
 * tests read the active scene through Roots: the firing test asks again after every step because
 * shots come and go, while the pet test collects its pointers once and keeps them as the world
 * advances.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "app/demo/DemoCharacterTarnwick.h"
#include "characters/ArrowTarnwick.h"
#include "characters/BulletTarnwick.h"
#include "characters/PetModelTarnwick.h"
#include "characters/PetTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "tests/app_render/DemoLevelWorldTest.h"

using engine::GameObject;

namespace {

// The show-case of level 1, headless, with what it shows of the game's characters.
class DemoTarnwickTest : public DemoLevelWorldTest {
protected:
    static std::vector<GameObject*> Roots() { return engine::SceneManager::GetActiveScene()->GetRootGameObjects(); }
};

TEST_F(DemoTarnwickTest, ArmedCharactersFirePooledBulletsAndArrowsStraightAheadWithTrails) {
    // Shots go where the shooter faces: level, never towards some fixed point.
    int bullets = 0, arrows = 0, bulletTrails = 0, arrowTrails = 0;
    // At most 60 * 20 = 1200 steps; the loop ends early once a bullet trail and an arrow trail
    // have both been seen.
    for (int frame = 0; frame < 60 * 20 && (bulletTrails == 0 || arrowTrails == 0); ++frame) {
        world.Step();
        for (GameObject* root : Roots()) {
            // Passes over inactive roots, so a pooled shot waiting for reuse is not judged by
            // leftover values.
            if (!root->activeInHierarchy()) continue;
            if (auto* b = root->GetComponent<BulletTarnwick>()) {
                // A shot counts again in each frame it is seen, so this is a number of sightings,
                // not of shots fired.
                ++bullets;
                EXPECT_NEAR(glm::length(b->moveVector), 1.0f, 1e-3f) << "a bullet that is not going anywhere";
                EXPECT_LT(std::abs(b->moveVector.y), 0.05f) << "a bullet fired up or down";
                ASSERT_NE(b->trailRenderer, nullptr);
                // Adds 0 or 1: a trail needs at least two points to have a segment to draw.
                bulletTrails += b->trailRenderer->positionCount() > 1;
                auto* shooter = b->owner.Get();
                ASSERT_NE(shooter, nullptr) << "a bullet credited to nobody";
                EXPECT_EQ(shooter->CurrentTeam, Team::Hider);
            }
            if (auto* a = root->GetComponent<ArrowTarnwick>()) {
                ++arrows;
                ASSERT_NE(a->trailRenderer, nullptr);
                if (!a->isStuck()) arrowTrails += a->trailRenderer->positionCount() > 1;
            }
        }
    }
    EXPECT_GT(bullets, 0) << "no gun fired";
    EXPECT_GT(arrows, 0) << "no bow shot";
    EXPECT_GT(bulletTrails, 0) << "no bullet drew its trail";
    EXPECT_GT(arrowTrails, 0) << "no arrow drew its trail in flight";
}

TEST_F(DemoTarnwickTest, PetsFollowTheirOwnersWithTheirModels) {
    std::vector<PetTarnwick*> pets;
    for (GameObject* root : Roots())
        if (auto* p = root->GetComponent<PetTarnwick>()) pets.push_back(p);
    // With no pets the loops below would check nothing.
    ASSERT_FALSE(pets.empty());
    for (PetTarnwick* p : pets) {
        ASSERT_TRUE(p->isSettedUp) << p->gameObject()->name();
        ASSERT_NE(p->model, nullptr);
        ASSERT_NE(p->followerTarget, nullptr);
        EXPECT_TRUE(p->model->transform().IsChildOf(&p->transform()));
    }
    // Owners walk up to 12 m from where they started; their pets never fall far behind.
    bool someRan = false;
    for (int second = 0; second < 15; ++second) {
        world.Advance(1.0);
        for (PetTarnwick* p : pets) {
            const float d = glm::distance(p->transform().position(), p->followerTarget->position());
            // Sampled once a second; the 3 m on top of allowedDistance leaves room for a pet that
            // is still catching up.
            EXPECT_LT(d, p->allowedDistance + 3.0f) << p->gameObject()->name() << " left behind at " << second << " s";
            someRan = someRan || p->isMoving;
        }
    }
    EXPECT_TRUE(someRan) << "no pet ever ran after its owner";
}

}  // namespace
