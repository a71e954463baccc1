#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/Timer.h"
#include "screens/SkillCallerTarnwick.h"
#include "tests/support/TestWorld.h"

namespace {

// One skill button as the HUD's template makes it: a button with a hidden
// overlay holding a filled image and a count-down label. The callbacks count
// what happened; the predicate is `allowed`.
class SkillCallerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        auto* go = world.NewObject("Skill");
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Image>();
        button = go->AddComponent<engine::Button>();
        overlay = world.NewObject("ReloadGroup", &go->transform());
        overlay->AddComponent<engine::RectTransform>();
        fill = overlay->AddComponent<engine::Image>();
        auto* labelGo = world.NewObject("CountDown", &overlay->transform());
        label = labelGo->AddComponent<engine::Text>();
        auto* timer = labelGo->AddComponent<FerroExtension::Timer>();
        skill = go->AddComponent<SkillCallerTarnwick>();
        skill->reloadGroup = overlay;
        skill->reloadProgress = fill;
        skill->timer = timer;
        skill->SetUp(30, 30, "scan_Seeker")
            .OnUse([this] { ++uses; })
            .OnEnd([this] { ++ends; })
            .OnCooledDown([this] { ++cooled; })
            .CanUse([this] { return allowed; });
        world.Step(1);
    }
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }

    void Press() { button->onClick.Invoke(); }
    // Frames of 1/60 s of real time.
    void Frames(int n) { world.Step(n); }

    engine::Button* button = nullptr;
    engine::GameObject* overlay = nullptr;
    engine::Image* fill = nullptr;
    engine::Text* label = nullptr;
    SkillCallerTarnwick* skill = nullptr;
    bool allowed = true;
    int uses = 0, ends = 0, cooled = 0;
};

TEST_F(SkillCallerTest, ItsOverlayHidesAtCreation) { EXPECT_FALSE(overlay->activeSelf()); }

// The cool-down and the end both run on game time: at half speed a 30 s
// skill takes 60 s of frames; the label counts the game seconds left.
TEST_F(SkillCallerTest, CoolDownLabelAndEndFollowGameTime) {
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        uses = ends = cooled = 0;
        engine::Time::SetTimeScale(scale);
        Frames(1);
        const int perSecond = static_cast<int>(60 / scale);
        Press();
        EXPECT_EQ(uses, 1);
        EXPECT_TRUE(skill->IsReloading());
        EXPECT_TRUE(overlay->activeSelf());
        EXPECT_EQ(label->text(), "30");
        EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);

        Frames(perSecond * 10 + 2);  // 10 game seconds
        EXPECT_EQ(label->text(), "20");
        EXPECT_NEAR(fill->fillAmount(), 2.0f / 3.0f, 0.02f);
        Press();  // ignored while cooling down
        EXPECT_EQ(uses, 1);

        Frames(perSecond * 20 - 6);  // just short of 30 game seconds
        EXPECT_TRUE(skill->IsReloading());
        EXPECT_EQ(label->text(), "1");
        EXPECT_EQ(ends, 0);
        Frames(8);
        EXPECT_FALSE(skill->IsReloading());
        EXPECT_FALSE(overlay->activeSelf());
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(cooled, 1);
        Press();
        EXPECT_EQ(uses, 2);
        skill->StopReload();
    }
}

TEST_F(SkillCallerTest, WithoutTimesThereIsNoOverlayNoEndAndNoWait) {
    skill->SetUp(-1, -1, "addbullet_Hider");
    Press();
    Press();
    EXPECT_EQ(uses, 2);
    EXPECT_FALSE(skill->IsReloading());
    EXPECT_FALSE(overlay->activeSelf());
    Frames(60 * 70);
    EXPECT_EQ(ends, 0);
}

TEST_F(SkillCallerTest, APressCountsOnlyWhenThePredicateAllowsIt) {
    allowed = false;
    Press();
    EXPECT_EQ(uses, 0);
    skill->CanUse(nullptr);
    allowed = true;
    Press();
    EXPECT_EQ(uses, 0);
    EXPECT_FALSE(skill->IsReloading());
}

// Stopping the overlay ends the effect with it, once: no end is left to run later.
TEST_F(SkillCallerTest, StoppingTheOverlayEndsTheEffectAtOnce) {
    Press();
    Frames(60 * 5);
    skill->StopReload();
    EXPECT_FALSE(skill->IsReloading());
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(cooled, 0);  // an overlay's finish never runs when it is stopped
    Frames(60 * 40);
    EXPECT_EQ(ends, 1);
}

// A use after a stopped one lasts its full time: the first use's end is gone.
TEST_F(SkillCallerTest, AnEarlierUseNeverCutsALaterOneShort) {
    Press();
    Frames(60 * 10);
    skill->StopReload();
    Frames(60 * 10);
    Press();  // 20 s after the first use: its end would have come at 30 s
    EXPECT_EQ(ends, 1);
    Frames(60 * 25);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(skill->IsReloading());
    Frames(60 * 5 + 2);
    EXPECT_EQ(ends, 2);
}

TEST_F(SkillCallerTest, APausedGameDoesNotUseTheEffectUp) {
    Press();
    engine::Time::SetTimeScale(0.0f);
    Frames(60 * 120);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(skill->IsReloading());
    EXPECT_EQ(label->text(), "30");
    engine::Time::SetTimeScale(1.0f);
    Frames(60 * 30 + 2);
    EXPECT_EQ(ends, 1);
}

// A booster picked up during the skill's own use takes the effect over: the
// skill's end does not cut it short; the booster's finish ends it instead.
TEST_F(SkillCallerTest, AnOverlayFromOutsideTakesTheEffectOver) {
    Press();
    Frames(60 * 10);
    int boosterEnds = 0;
    skill->Reload(60, [&] { ++boosterEnds; });
    EXPECT_EQ(label->text(), "60");
    Frames(60 * 25);  // past the skill's own end
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(skill->IsReloading());
    Frames(60 * 35 + 2);
    EXPECT_EQ(boosterEnds, 1);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(cooled, 0);
    EXPECT_FALSE(skill->IsReloading());
}

TEST_F(SkillCallerTest, AReplacedOverlayDropsItsFinish) {
    int first = 0, second = 0;
    skill->Reload(5, [&] { ++first; });
    Frames(60);
    skill->Reload(2, [&] { ++second; });
    Frames(60 * 6);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(SkillCallerTest, ChangeReloadTimeSetsBothTimes) {
    skill->ChangeReloadTime(1.5f);
    EXPECT_FLOAT_EQ(skill->cdTime, 1.5f);
    EXPECT_FLOAT_EQ(skill->timeUse, 1.5f);
    Press();
    EXPECT_EQ(label->text(), "2");
    Frames(92);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(skill->IsReloading());
}

}  // namespace
