// The analytics events of the shop's, the lucky spin's and the rate prompt's
// buttons, pressed as a finger would on the main scene: one event per press
// the screen takes, none for a press it refuses (a second press in the same
// frame, one while an ad shows or the wheel turns, a free spin no longer due,
// an answer while the prompt closes).
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/WallClock.h"
#include "engine/services/EventLog.h"
#include "foundation/DateTime.h"
#include "game/vocabulary/GUINamesTarnwick.h"
#include "screens/LuckySpinGUITarnwick.h"
#include "screens/RateGUITarnwick.h"
#include "screens/ShopGUITarnwick.h"
#include "screens/args/LuckySpinGUIArgsTarnwick.h"
#include "services/LogEventManager.h"
#include "services/RemoteConfigManager.h"
#include "tests/gameplay/EventLogCapture.h"
#include "tests/gameplay/ScreenWorldFixture.h"

namespace gameplay_test {
namespace {

using namespace std::chrono_literals;

// 2026-06-01 12:00:00 UTC.
const engine::WallClock::TimePoint kNoon = std::chrono::system_clock::from_time_t(1780315200);

// Runs a table of button cases, each pairing a function that opens a screen and presses its
// buttons with the exact event names expected. SetUp fixes the clock, installs the event capture
// and waits for the remote configuration, so the cases start from an empty list. The parameterised
// test then calls the case's function on the fixture, lets time pass and compares the captured
// names. The type is declared ahead because EventCase refers to it, and the fixture in turn takes
// EventCase as its parameter.
class ScreenButtonEventsTest;

// The events are listed in order and in full, so an empty list means that no event may be sent.
struct EventCase {
    const char* label;
    std::function<void(ScreenButtonEventsTest&)> act;
    std::vector<std::string> events;
};
// GoogleTest finds this by argument lookup and prints the label in place of the raw object.
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.label; }

class ScreenButtonEventsTest : public ScreenWorldTest, public testing::WithParamInterface<EventCase> {
public:
    EventLogCapture events{"button-events"};

    void SetUp() override {
        ScreenWorldTest::SetUp();
        // Gives the cases a known time to shift from, as the one for a free spin no longer due
        // does.
        engine::WallClock::Set(kNoon);
        ASSERT_NE(LogEventManager::Ins(), nullptr);
        events.Install();
        // Events wait for the remote configuration; let it finish so they go out in the frame they are sent.
        ASSERT_TRUE(StepUntil([] { return RemoteConfigManager::Ins()->IsFetchComplete; }, 60 * 8));
        world.Step(2);
        ASSERT_TRUE(Names().empty()) << "nothing sent before the presses";
    }
    void TearDown() override {
        // The world goes down while the capture is still installed, so an event sent during
        // closing still lands there.
        ScreenWorldTest::TearDown();
        events.Remove();
    }
    std::vector<std::string> Names() const { return events.Names(); }

    using ScreenWorldTest::ads;
    using ScreenWorldTest::Press;
    using ScreenWorldTest::Screens;
    using ScreenWorldTest::Data;
    // The cases are free lambdas and can't reach the protected world, so these two public wrappers
    // step it for them.
    void Step() { world.Step(); }
    void Advance(double seconds) { world.Advance(seconds); }

    // The shop on its hat tab, with hat `item` (0: h01 for 150 coins, 2: h03 for three ads) tried.
    ShopGUITarnwick& ShopTrying(int item) {
        Screens()->ShowGUI(GUINamesTarnwick::Shop);
        world.Advance(1.0);
        auto* shop = dynamic_cast<ShopGUITarnwick*>(Screens()->GetGUI(GUINamesTarnwick::Shop));
        // EXPECT is used because ASSERT returns without a value, which a function returning a
        // reference can't do.
        EXPECT_NE(shop, nullptr);
        EXPECT_TRUE(Press(*shop, "HatTab"));
        // A frame passes after each press, so the next one meets the screen as the last one left
        // it.
        world.Step();
        EXPECT_TRUE(Press(*shop, "Item" + std::to_string(item)));
        world.Step();
        return *shop;
    }
    // Opens the wheel with Home in its arguments and gives it a second before the first press.
    LuckySpinGUITarnwick& Spin() {
        Screens()->ShowGUI(GUINamesTarnwick::LuckySpin, LuckySpinGUIArgsTarnwick{GUINamesTarnwick::Home}.Write());
        world.Advance(1.0);
        auto* spin = dynamic_cast<LuckySpinGUITarnwick*>(Screens()->GetGUI(GUINamesTarnwick::LuckySpin));
        EXPECT_NE(spin, nullptr);
        return *spin;
    }
    RateGUITarnwick& Rate() {
        Screens()->ShowGUI(GUINamesTarnwick::Rate);
        world.Advance(0.6);
        auto* rate = dynamic_cast<RateGUITarnwick*>(Screens()->GetGUI(GUINamesTarnwick::Rate));
        EXPECT_NE(rate, nullptr);
        return *rate;
    }
};

using T = ScreenButtonEventsTest;

const EventCase kCases[] = {
    {"ShopBuyTwiceInAFrame",
     [](T& t) {
         // One hat at 150 leaves 350 - 150 = 200. A second purchase would also be affordable and
         // leave 50, so the balance shows that the second press was refused.
         t.Data()->SetCoin(350);
         ShopGUITarnwick& shop = t.ShopTrying(0);
         EXPECT_TRUE(t.Press(shop, "BuyButton", 2));
         EXPECT_EQ(t.Data()->Coin(), 200);
     },
     {"btn_shop_buy"}},
    {"ShopBuyShortOfCoinsOnTwoFrames",
     [](T& t) {
         // 100 coins don't cover the price of 150. The event marks the press and not a purchase,
         // so two presses on separate frames send two.
         t.Data()->SetCoin(100);
         ShopGUITarnwick& shop = t.ShopTrying(0);
         EXPECT_TRUE(t.Press(shop, "BuyButton"));
         t.Step();
         EXPECT_TRUE(t.Press(shop, "BuyButton"));
         EXPECT_EQ(t.Data()->Coin(), 100) << "nothing bought";
     },
     {"btn_shop_buy", "btn_shop_buy"}},
    {"ShopWatchAgainWhileTheAdShows",
     [](T& t) {
         t.ads.Install();
         ShopGUITarnwick& shop = t.ShopTrying(2);
         EXPECT_TRUE(t.Press(shop, "WatchButton"));
         t.Step();
         // Press returns true when the button is shown and the pointer events were sent, not when
         // the screen acts on them. The single placement below shows that this press was ignored.
         EXPECT_TRUE(t.Press(shop, "WatchButton"));
         EXPECT_EQ(t.ads.placements, std::vector<std::string>{"shop"});
         t.ads.Answer(true);
         t.Step();
         EXPECT_TRUE(t.Press(shop, "WatchButton")) << "answered: a new press is taken";
         // Answers the second request too, so none is left pending.
         t.ads.Answer(false);
     },
     {"btn_shop_buyAds", "btn_shop_buyAds"}},
    {"FreeSpinTwiceInAFrame",
     [](T& t) {
         LuckySpinGUITarnwick& spin = t.Spin();
         EXPECT_TRUE(t.Press(spin, "FreeSpinButton", 2));
         EXPECT_EQ(t.Data()->SpinCount(), 1);
     },
     {"btn_luckySpin_freeSpin"}},
    {"FreeSpinNoLongerDue",
     [](T& t) {
         // The order matters: the free spin is stamped at noon, the wheel opens with the clock at
         // 14:00 so the button is shown, and the clock then drops to 11:59 before the press. The
         // button can still be pressed, but no spin is counted.
         t.Data()->SetTimeSpineFree(FerroExtension::Common::DateTime::UtcNow());
         engine::WallClock::Set(kNoon + 7200s);
         LuckySpinGUITarnwick& spin = t.Spin();
         engine::WallClock::Set(kNoon - 60s);  // the clock goes back under the shown button
         EXPECT_TRUE(t.Press(spin, "FreeSpinButton"));
         EXPECT_EQ(t.Data()->SpinCount(), 0);
     },
     {}},
    {"AdSpinAgainWhileTheAdShows",
     [](T& t) {
         t.ads.Install();
         LuckySpinGUITarnwick& spin = t.Spin();
         EXPECT_TRUE(t.Press(spin, "WatchSpinButton"));
         t.Step();
         EXPECT_TRUE(t.Press(spin, "WatchSpinButton"));
         EXPECT_EQ(t.ads.placements, std::vector<std::string>{"spin"});
         // An unwatched ad ends the case without a spin, leaving the one event from the first
         // press.
         t.ads.Answer(false);
     },
     {"btn_luckySpin_adSpin"}},
    {"AdSpinWhileTheWheelTurns",
     [](T& t) {
         LuckySpinGUITarnwick& spin = t.Spin();
         EXPECT_TRUE(t.Press(spin, "FreeSpinButton"));
         // One second in, the wheel is still turning, so the ad button's press adds neither a spin
         // nor an event.
         t.Advance(1.0);
         EXPECT_TRUE(spin.IsSpinning());
         EXPECT_TRUE(t.Press(spin, "WatchSpinButton"));
         EXPECT_EQ(t.Data()->SpinCount(), 1);
     },
     {"btn_luckySpin_freeSpin"}},
    {"RateFourStarsThenMoreAnswersWhileClosing",
     [](T& t) {
         RateGUITarnwick& rate = t.Rate();
         // Star names count from zero, so Star3 is the fourth star. The cases below put the
         // boundary between Star1, which sends rate_no, and Star2, which sends rate_yes.
         EXPECT_TRUE(t.Press(rate, "Star3"));
         t.Step();
         EXPECT_TRUE(t.Press(rate, "Star0"));
         EXPECT_TRUE(t.Press(rate, "RefuseButton"));
     },
     {"rate_yes"}},
    {"RateTwoStars", [](T& t) { EXPECT_TRUE(t.Press(t.Rate(), "Star1")); }, {"rate_no"}},
    {"RateThreeStars", [](T& t) { EXPECT_TRUE(t.Press(t.Rate(), "Star2")); }, {"rate_yes"}},
    {"RateRefused", [](T& t) { EXPECT_TRUE(t.Press(t.Rate(), "RefuseButton", 2)); }, {"rate_no"}},
};

TEST_P(ScreenButtonEventsTest, EachPressTakenSendsItsEventOnce) {
    GetParam().act(*this);
    world.Advance(2.0);  // the prompt's closing, a frame's flush
    // Compares whole lists, so an extra, missing or reordered event fails.
    EXPECT_EQ(Names(), GetParam().events);
}

// The label becomes part of the test's name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Buttons, ScreenButtonEventsTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<EventCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace gameplay_test
