#include <gtest/gtest.h>

#include <vector>

#include "app/demo/DemoFallerTarnwick.h"
#include "app/demo/DemoWalkerTarnwick.h"
#include "characters/RagDollTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "tests/app_render/DemoLevelWorldTest.h"

namespace {

// The show-case, headless: walkers take turns to fall into their ragdolls and get up.
class DemoFallerTest : public DemoLevelWorldTest {
protected:
    void SetUp() override {
        DemoLevelWorldTest::SetUp();
        if (HasFatalFailure()) return;
        engine::GameObject* director = engine::GameObject::Find("Demo Director");
        ASSERT_NE(director, nullptr);
        faller = director->GetComponent<DemoFallerTarnwick>();
        ASSERT_NE(faller, nullptr);
        ASSERT_FALSE(faller->walkers.empty());
    }
    // The walkers lying in their ragdolls now.
    std::vector<engine::GameObject*> Fallen() const {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* w : faller->walkers)
            if (w->GetComponentInChildren<RagDollTarnwick>()->active) out.push_back(w);
        return out;
    }
    DemoFallerTarnwick* faller = nullptr;
};

TEST_F(DemoFallerTest, OneWalkerAtATimeFallsAndGetsUpInItsPose) {
    world.Advance(faller->fallEvery - 0.5);
    EXPECT_TRUE(Fallen().empty());  // nobody before the first turn
    world.Advance(1.0);
    auto fallen = Fallen();
    ASSERT_EQ(fallen.size(), 1u);
    engine::GameObject* w = fallen[0];
    auto* ragdoll = w->GetComponentInChildren<RagDollTarnwick>();
    EXPECT_FALSE(w->GetComponent<engine::NavMeshAgent>()->enabled());
    EXPECT_FALSE(w->GetComponent<DemoWalkerTarnwick>()->enabled());
    world.Advance(2.0);
    engine::Rigidbody* body = ragdoll->rigids.front();
    EXPECT_LT(body->transform().position().y - w->transform().position().y, 0.6f);  // down on the floor
    EXPECT_GT(body->transform().position().y - w->transform().position().y, -0.3f);  // and not through it
    world.Advance(faller->standAfter - 2.0 + 0.2);
    EXPECT_FALSE(ragdoll->active);
    EXPECT_TRUE(w->GetComponent<engine::NavMeshAgent>()->enabled());
    EXPECT_TRUE(w->GetComponent<DemoWalkerTarnwick>()->enabled());
    EXPECT_TRUE(ragdoll->mainAnimator->enabled());
    EXPECT_GT(body->transform().position().y - w->transform().position().y, 0.2f);  // standing again
    // The next turn comes fallEvery after the first fall; we are standAfter + 0.7 s past it.
    world.Advance(faller->fallEvery - faller->standAfter - 0.7 + 0.5);
    fallen = Fallen();
    ASSERT_EQ(fallen.size(), 1u);
    EXPECT_NE(fallen[0], w);  // the next one's turn
}

}  // namespace
