// The game's analytics events on the main scene: held until the remote
// configuration is over, then written to the event log in order.
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/services/EventLog.h"
#include "screens/SkillCallerTarnwick.h"
#include "services/LogEventManager.h"
#include "services/RemoteConfigManager.h"
#include "tests/gameplay/EventLogCapture.h"
#include "tests/gameplay/GameWorldFixture.h"

namespace gameplay_test {
namespace {

constexpr int kFirstNormalLevel = 2;

class AnalyticsEventsTest : public GameWorldTest {
protected:
    EventLogCapture events{"events"};
    void SetUp() override {
        GameWorldTest::SetUp();
        ASSERT_NE(LogEventManager::Ins(), nullptr);
        events.Install();
    }
    void TearDown() override {
        GameWorldTest::TearDown();
        events.Remove();
    }
    std::vector<std::string> Names() const { return events.Names(); }
};

TEST_F(AnalyticsEventsTest, AGameSendsItsStartAndItsEndAfterTheConfigurationIsOver) {
    LoadLevelRecord(kFirstNormalLevel);
    StartAs(Team::Hider);
    KillOpponents();
    EXPECT_TRUE(Names().empty()) << "held while the remote configuration waits";
    ASSERT_TRUE(StepUntil([] { return RemoteConfigManager::Ins()->IsFetchComplete; }, 60 * 8));
    world.Step(2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Level_2_start", "Level_2_passed"}))
        << "passed carries the counter before it advances";
    LoadLevelRecord(kFirstNormalLevel + 1);
    StartAs(Team::Seeker);
    Player()->BeKilled(nullptr);
    world.Step(2);
    const auto names = Names();
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[2], "Level_3_start");
    EXPECT_EQ(names[3], "Level_3_failed");
}

// One event per use, after the button's own checks: a use refused (cooling down, not allowed) sends nothing.
TEST_F(AnalyticsEventsTest, EachSkillUseSendsOneEvent) {
    LoadLevelRecord(kFirstNormalLevel + 1);
    auto* skill = world.NewObject("ScanSkill")->AddComponent<SkillCallerTarnwick>();
    bool allowed = false;
    skill->SetUp(0.0f, 5.0f, "scan_Seeker").CanUse([&allowed] { return allowed; });
    skill->Use();  // not allowed
    allowed = true;
    skill->Use();
    skill->Use();  // cooling down
    ASSERT_TRUE(StepUntil([] { return RemoteConfigManager::Ins()->IsFetchComplete; }, 60 * 8));
    world.Step(2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Level_3_use_scan_Seeker"}));
}

}  // namespace
}  // namespace gameplay_test
