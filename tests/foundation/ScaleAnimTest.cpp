/*
 * Checks a looping scale pulse that shrinks an object to 0.9 and brings it back to 1.0, driven by
 * real time and not by game time. Each test builds an icon through Pulse, advances the world and
 * samples the x scale at known points of the pass.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "foundation/ScaleAnim.h"
#include "tests/support/TestWorld.h"

using FerroExtension::UI::Animation::ScaleAnim;
using testing_support::WorldTest;

namespace {

class ScaleAnimTest : public WorldTest {
protected:
    ScaleAnim* Pulse(bool autoPlay) {
        engine::GameObject* go = world.NewObject("Icon");
        // The object is switched off while the component is added, so autoPlay is already set when
        // enabling reads it.
        go->SetActive(false);
        auto* anim = go->AddComponent<ScaleAnim>();
        anim->autoPlay = autoPlay;
        go->SetActive(true);
        return anim;
    }
    static float Scale(ScaleAnim* a) { return a->transform().localScale().x; }
};

TEST_F(ScaleAnimTest, PulsesOnRealTimeWhileTheGameIsPaused) {
    engine::Time::SetTimeScale(0);
    ScaleAnim* anim = Pulse(true);
    EXPECT_TRUE(anim->isPlay);
    world.Advance(0.35);
    const float halfway = Scale(anim);
    // After 0.35 s of the 0.7 s shrink the scale should be near 0.95; the wide window leaves the
    // easing free.
    EXPECT_LT(halfway, 0.97f);
    EXPECT_GT(halfway, 0.93f);
    world.Advance(0.35);
    EXPECT_NEAR(Scale(anim), 0.9f, 0.01f);
    world.Advance(0.4);
    EXPECT_NEAR(Scale(anim), 1.0f, 0.01f);  // one pass is time + time2 = 1.1 s
    world.Advance(0.7);
    EXPECT_NEAR(Scale(anim), 0.9f, 0.01f);  // and it goes on
}

TEST_F(ScaleAnimTest, StopPutsTheScaleBackAndOnlyTheFirstEnablingPlays) {
    ScaleAnim* anim = Pulse(true);
    world.Advance(0.5);
    anim->StopAnim();
    EXPECT_FLOAT_EQ(Scale(anim), 1.0f);
    // Enabling again must not restart a pulse that was stopped, even with autoPlay set.
    anim->gameObject()->SetActive(false);
    anim->gameObject()->SetActive(true);
    world.Advance(0.5);
    EXPECT_FLOAT_EQ(Scale(anim), 1.0f);

    ScaleAnim* idle = Pulse(false);
    world.Advance(0.5);
    EXPECT_FALSE(idle->isPlay);
    EXPECT_FLOAT_EQ(Scale(idle), 1.0f);
    idle->PlayAnim();
    world.Advance(0.7);
    EXPECT_NEAR(Scale(idle), 0.9f, 0.01f);
}

}  // namespace
