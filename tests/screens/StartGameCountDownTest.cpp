/*
 * Checks the count-down shown before a game starts: its labels, its length on game time, its
 * finish callback and what happens when it is started again while running. The widget hides itself
 * when idle, and CountDown shows it and sets the first label at once, before a frame has passed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "screens/StartGameCountDownTarnwick.h"
#include "tests/support/TestWorld.h"

namespace {

class StartGameCountDownTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        widget = world.NewObject("StartGameCountDown");
        countDown = widget->AddComponent<StartGameCountDownTarnwick>();
        // The label is connected before the first frame, so the component has it by the time it is
        // updated.
        countDown->countDownText = widget->AddComponent<engine::Text>();
        world.Step(1);
    }
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }
    engine::GameObject* widget = nullptr;
    StartGameCountDownTarnwick* countDown = nullptr;
};

TEST_F(StartGameCountDownTest, ItIsHiddenUntilItCounts) {
    EXPECT_FALSE(widget->activeSelf());
    EXPECT_FALSE(countDown->IsRunning());
}

// The labels seen, and the frame the widget hides at, on game time.
TEST_F(StartGameCountDownTest, ReadsFiveToOneAndHidesAfterFiveGameSeconds) {
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        engine::Time::SetTimeScale(scale);
        int finished = 0;
        countDown->CountDown(5, [&] { ++finished; });
        EXPECT_TRUE(widget->activeSelf());
        // Seeded with the label set by CountDown itself; the loop then adds a label only when it
        // changes. The limit of 1200 frames is twice the 600 needed at half speed, so a count that
        // never ends fails instead of hanging.
        std::vector<std::string> seen{countDown->countDownText->text()};
        int frames = 0;
        while (countDown->IsRunning() && frames < 60 * 20) {
            world.Step(1);
            ++frames;
            if (countDown->IsRunning() && seen.back() != countDown->countDownText->text())
                seen.push_back(countDown->countDownText->text());
        }
        EXPECT_EQ(seen, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
        // Five game seconds take 300 frames at full speed and 600 at half speed, give or take two.
        EXPECT_NEAR(frames, 60 * 5 / scale, 2);
        EXPECT_FALSE(widget->activeSelf());
        EXPECT_EQ(finished, 1);
    }
}

TEST_F(StartGameCountDownTest, ANewCountDownReplacesTheRunningOne) {
    int first = 0, second = 0;
    countDown->CountDown(5, [&] { ++first; });
    world.Step(60 * 2);
    countDown->CountDown(3, [&] { ++second; });
    EXPECT_EQ(countDown->countDownText->text(), "3");
    // The first count would have ended at frame 300 and this reaches frame 302, so its finish had
    // time to run if it had not been dropped.
    world.Step(60 * 3 + 2);
    EXPECT_FALSE(countDown->IsRunning());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

}  // namespace
