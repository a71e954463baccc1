/*
 * Checks a count-down that writes the remaining time to a label and calls a finish callback once.
 * The format tests call static functions and need no world; the others run at one frame per
 * second, so each frame takes off a whole second and the labels can be listed exactly. A step
 * writes the label first and subtracts afterwards, and the first step runs inside CountDown
 * itself. The finish therefore comes one frame after the last label.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "foundation/Timer.h"
#include "tests/support/TestWorld.h"

using FerroExtension::Timer;
using FerroExtension::TimerType;

namespace {

struct FormatCase {
    float seconds;
    TimerType type;
    const char* text;
};

// Rounding up keeps a count-down from showing zero while time is left: 7199.3 becomes 7200 and
// reads 02:00:00. The largest unit does not wrap, so 442445 s is 122 h, 54 min and 5 s, and 6000 s
// is 100 minutes.
TEST(TimerFormatTest, EachTypeWritesTheCeilingOfTheSeconds) {
    const std::vector<FormatCase> cases = {
        {7200.0f, TimerType::hour, "02:00:00"},   {7199.3f, TimerType::hour, "02:00:00"},
        {7199.0f, TimerType::hour, "01:59:59"},   {3599.5f, TimerType::hour, "01:00:00"},
        {59.5f, TimerType::hour, "00:01:00"},     {43200.0f, TimerType::hour, "12:00:00"},
        {442445.0f, TimerType::hour, "122:54:05"}, {65.5f, TimerType::minute, "01:06"},
        {9.2f, TimerType::minute, "00:10"},       {9.5f, TimerType::minute, "00:10"},
        {6000.0f, TimerType::minute, "100:00"},   {0.2f, TimerType::second, "1"},
        {59.0f, TimerType::second, "59"},         {120.0f, TimerType::second, "120"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(Timer::GetCountDownFormat(c.seconds, c.type), c.text);
    }
    EXPECT_EQ(Timer::GetSecondFormat(5), "05");
    EXPECT_EQ(Timer::GetSecondFormat(10), "10");
    EXPECT_EQ(Timer::GetSecondFormat(-3), "0-3");
}

// A timer with its label on its own object, stepped at one frame per second.
class TimerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        // A frame here lasts a whole second, so the limit on delta time is raised to let it
        // through uncut.
        engine::Time::SetMaximumDeltaTime(1.0f);
        engine::Time::SetTargetFrameRate(1);
        holder = world.NewObject("Timer");
        label = holder->AddComponent<engine::Text>();
        label->SetText("-");
        timer = holder->AddComponent<Timer>();
        world.Step(1);  // a count-down started now subtracts this frame's second at once
    }
    // The label after each of n frames.
    std::vector<std::string> Frames(int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) {
            world.Step(1);
            out.push_back(label->text());
        }
        return out;
    }
    engine::GameObject* holder = nullptr;
    engine::Text* label = nullptr;
    Timer* timer = nullptr;
    int finished = 0;
};

TEST_F(TimerTest, CountsDownOneLabelPerFrameThenFinishesAndKeepsTheLastText) {
    timer->CountDown(3, [this] { ++finished; });
    EXPECT_EQ(label->text(), "3");  // the first step runs inside the call
    // The call has already shown 3 and left 2. The next frames show 2 and 1, and the third finds
    // nothing left, finishes and does not touch the label.
    EXPECT_EQ(Frames(3), (std::vector<std::string>{"2", "1", "1"}));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(timer->IsCounting());
    Frames(3);
    EXPECT_EQ(finished, 1);
}

// The callback runs inside the call, before any frame, so callers must be ready for it at once.
TEST_F(TimerTest, NoTimeLeftFinishesAtOnceAndWritesNothing) {
    for (float seconds : {0.0f, -2.0f}) {
        SCOPED_TRACE(seconds);
        finished = 0;
        timer->CountDown(seconds, [this] { ++finished; });
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(label->text(), "-");
    }
}

TEST_F(TimerTest, ANewCountDownReplacesTheOldOneWithoutItsFinish) {
    int first = 0;
    timer->CountDown(5, [&] { ++first; });
    Frames(1);
    timer->CountDown(2, [this] { ++finished; });
    EXPECT_EQ(label->text(), "2");
    Frames(6);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(finished, 1);
}

// The callback runs while the first count-down is still ending. Clearing up after the callback
// would lose the new count-down, which IsCounting and the stop below would show.
TEST_F(TimerTest, AFinishMayStartTheNextCountDown) {
    timer->CountDown(1, [this] {
        ++finished;
        timer->CountDown(2, nullptr);
    });
    Frames(1);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(timer->IsCounting());
    timer->StopCountDown(true);  // the second one's handle was kept: it can be stopped
    EXPECT_FALSE(timer->IsCounting());
}

// The call leaves 30 s and the next frame shows that and leaves 29. Adding 60 gives 89 s, shown as
// 01:29.
TEST_F(TimerTest, AddedSecondsShowOnTheNextFrame) {
    timer->SetType(TimerType::minute);
    timer->CountDown(31, nullptr);
    Frames(1);
    EXPECT_EQ(label->text(), "00:30");
    timer->AddSecond(60);
    Frames(1);
    EXPECT_EQ(label->text(), "01:29");
}

TEST_F(TimerTest, KeepsCountingWhileItsObjectIsHidden) {
    timer->CountDown(3, [this] { ++finished; });
    holder->SetActive(false);
    Frames(2);
    EXPECT_EQ(label->text(), "1");
    Frames(1);
    EXPECT_EQ(finished, 1);
}

TEST_F(TimerTest, StoppingCompletelyKeepsTheLabelAndNeverFinishes) {
    timer->CountDown(4, [this] { ++finished; });
    Frames(1);
    timer->StopCountDown(true);
    Frames(6);
    EXPECT_EQ(label->text(), "3");
    // Four seconds less the step inside the call and one frame leaves 2, although the label still
    // shows the 3 written before the last subtraction.
    EXPECT_FLOAT_EQ(timer->CurrentSecond(), 2.0f);
    EXPECT_EQ(finished, 0);
}

TEST_F(TimerTest, APausedCountDownHoldsUntilContinued) {
    timer->CountDown(3, [this] { ++finished; });
    timer->StopCountDown(false);
    Frames(4);
    EXPECT_EQ(finished, 0);
    EXPECT_FLOAT_EQ(timer->CurrentSecond(), 2.0f);  // the first step had counted
    timer->ContinueCountDown();
    // Two frames use up the 2 s left, and the third finishes.
    Frames(3);
    EXPECT_EQ(finished, 1);
}

TEST_F(TimerTest, CountsGameTime) {
    engine::Time::SetTimeScale(0.5f);
    // This step makes the current frame's delta half a second before the count-down takes its
    // first step from it. The call then leaves 1.5 s, three frames bring that to 0, and the fourth
    // finishes.
    world.Step(1);
    timer->CountDown(2, [this] { ++finished; });
    Frames(3);
    EXPECT_EQ(finished, 0);
    Frames(2);
    EXPECT_EQ(finished, 1);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(TimerTest, ATimerDestroyedMidCountDownStopsIt) {
    timer->CountDown(5, [this] { ++finished; });
    engine::Destroy(holder);
    // Eight frames go well past the five seconds, so a count-down that outlived its timer would
    // have finished by now.
    world.Step(8);  // the label went with the timer
    EXPECT_EQ(finished, 0);
}

}  // namespace
