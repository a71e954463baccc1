// The lucky spin on the main scene: the draw at its boundaries, the prize
// stored once when drawn, the free spin counted on the settable wall clock
// (UTC instants, whatever the local zone does), the counter and its
// milestones, and presses ignored while the wheel turns.
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

#include "data/SpinRewardDataTarnwick.h"
#include "engine/core/Debug.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/DateTime.h"
#include "game/vocabulary/ConstantsTarnwick.h"
#include "screens/LuckySpinAnimTarnwick.h"
#include "screens/LuckySpinDrawTarnwick.h"
#include "screens/LuckySpinGUITarnwick.h"
#include "screens/RewardGUITarnwick.h"
#include "screens/SpinRewardGUITarnwick.h"
#include "screens/SpinRewardItemTarnwick.h"
#include "screens/args/LuckySpinGUIArgsTarnwick.h"
#include "screens/args/SpinRewardGUIArgsTarnwick.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/Alarm.h"
#include "services/AlarmManager.h"
#include "tests/gameplay/ScreenWorldFixture.h"

namespace gameplay_test {
namespace {

using engine::WallClock;
using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;

// 2026-06-01 12:00:00 UTC.
const WallClock::TimePoint kNoon = Clock::from_time_t(1780315200);

// Builds a coin slot with only type, weight and payout set. RewardData keeps its default, which
// tells such a slot from one holding an item.
SpinRewardItemDataTarnwick CoinSlot(int percent, int value) {
    SpinRewardItemDataTarnwick s;
    s.Type = RewardTypeTarnwick::Coin;
    s.Percent = percent;
    s.value = value;
    return s;
}

// Checks the mapping from a drawn number to a coin slot without any randomness: the number is
// passed in, so the edges between slots can be hit exactly.
TEST(LuckySpinDraw, CoinSlotsAreTakenByTheirRunningWeight) {
    struct Case {
        std::vector<int> weights;
        int a, slot;
    };
    // Slots are taken by running sums. With 500, 300, 200 the sums are 500, 800 and 1000, and a
    // number belongs to the first slot whose sum is above it: 499 gives slot 0, 500 gives slot 1,
    // 800 gives slot 2. The weights 300, 200, 100 sum to only 600, so 600 to 999 lie past every
    // slot and fall back to the first coin slot.
    const Case cases[] = {
        {{500, 300, 200}, 0, 0},   {{500, 300, 200}, 499, 0}, {{500, 300, 200}, 500, 1},
        {{500, 300, 200}, 799, 1}, {{500, 300, 200}, 800, 2}, {{500, 300, 200}, 999, 2},
        {{300, 200, 100}, 599, 2}, {{300, 200, 100}, 600, 0}, {{300, 200, 100}, 999, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("a = " + std::to_string(c.a));
        std::vector<SpinRewardItemDataTarnwick> slots;
        // Holds indices into slots, not the slots themselves. All the slots here are coins, so
        // position and index agree and c.slot can be read as either.
        std::vector<int> coin;
        for (int w : c.weights) {
            coin.push_back(static_cast<int>(slots.size()));
            slots.push_back(CoinSlot(w, 10));
        }
        EXPECT_EQ(LuckySpinDrawTarnwick::CoinSlotFor(slots, coin, c.a), c.slot);
    }
}

// The hat gets a group of its own when the slots are sorted, apart from the skins and pets, and
// each group holds indices into the list passed in.
TEST(LuckySpinDraw, HatsAreNeverDrawnAndAWheelWithoutCoinsDrawsNothing) {
    auto hat = std::make_shared<HatDataTarnwick>();
    hat->Type = InventoryType::Hat;
    auto pet = std::make_shared<PetDataTarnwick>();
    pet->Type = InventoryType::Pet;
    SpinRewardItemDataTarnwick hatSlot, petSlot;
    hatSlot.Type = petSlot.Type = RewardTypeTarnwick::Skin;
    hatSlot.RewardData = hat;
    petSlot.RewardData = pet;
    const auto g = LuckySpinDrawTarnwick::Sort({CoinSlot(1000, 5), hatSlot, petSlot});
    EXPECT_EQ(g.coin, std::vector<int>{0});
    EXPECT_EQ(g.hat, std::vector<int>{1});
    EXPECT_EQ(g.skinOrPet, std::vector<int>{2});
    // With no coin index to fall back on the result is -1, so a caller has to check it before
    // indexing the slots.
    EXPECT_EQ(LuckySpinDrawTarnwick::CoinSlotFor({hatSlot}, {}, 10), -1);
}

// Fixture that pins the wall clock at noon UTC. Advancing the world runs frames but leaves this
// clock where it is, so a test that needs hours to pass sets it explicitly and can compare times
// exactly.
class LuckySpinScreenTest : public ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        WallClock::Set(kNoon);
    }

    // Opens the wheel with the name of the screen its back button should return to, then runs one
    // second so the opening is over before a press. A closed screen is kept and reopened, so later
    // calls give the same pointer. The result is null if the screen has another type, hence the
    // assertions in the callers.
    LuckySpinGUITarnwick* OpenSpin(const std::string& from = GUINamesTarnwick::Home) {
        Screens()->ShowGUI(GUINamesTarnwick::LuckySpin, LuckySpinGUIArgsTarnwick{from}.Write());
        world.Advance(1.0);
        return dynamic_cast<LuckySpinGUITarnwick*>(Screens()->GetGUI(GUINamesTarnwick::LuckySpin));
    }
    // Closes the screen directly, without the back button and its return to another screen.
    void CloseSpin(LuckySpinGUITarnwick& spin) {
        spin.Close(nullptr);
        world.Advance(1.0);
    }
    // A missing part gives a text that matches no expected time, so the comparison fails readably
    // instead of following a null pointer.
    std::string TimerText(LuckySpinGUITarnwick& spin) {
        engine::GameObject* go = Part(spin, "TimerText");
        return go ? go->GetComponent<engine::Text>()->text() : "<none>";
    }
    // Null until the popup is in the screen list. Once there it stays after closing, so a non-null
    // result does not mean it is showing; callers also look at isOpenning.
    SpinRewardGUITarnwick* Popup() {
        auto it = Screens()->listGuis.find(GUINamesTarnwick::SpinReward);
        if (it == Screens()->listGuis.end()) return nullptr;
        return dynamic_cast<SpinRewardGUITarnwick*>(it->second.Get());
    }
    // Lets the wheel come to rest and claims the popup.
    void SettleAndClaim() {
        // Counted from the press that started the turn, so call this before other time passes. An
        // assertion that fails in here leaves only this helper, and the calling test goes on.
        world.Advance(5.6);  // the 5 s turn, then the popup's slide
        SpinRewardGUITarnwick* popup = Popup();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->isOpenning) << "the popup shows the prize once the wheel rests";
        ASSERT_TRUE(Press(*popup, "ClaimButton"));
        // Gives the popup time to close. Tests that spin in a loop rely on this before their next
        // press.
        world.Advance(1.0);
        ASSERT_FALSE(popup->gameObject()->activeSelf());
    }
    // Returns a reference into the screen's own reward list. The index is not checked, so pass
    // only a slot taken from a drawn prize.
    const SpinRewardItemDataTarnwick& SlotOf(LuckySpinGUITarnwick& spin, int i) {
        return spin.rewardsData->ListReward[static_cast<std::size_t>(i)];
    }
};

TEST_F(LuckySpinScreenTest, TheFreeSpinStoresItsPrizeWhenDrawnAndShowsItWhenTheWheelRests) {
    LuckySpinGUITarnwick* spin = OpenSpin();
    ASSERT_NE(spin, nullptr);
    // The six slots give the 60 degrees per slot used for the rest angle at the end of this test.
    ASSERT_EQ(spin->spinItems.size(), 6u);
    EXPECT_TRUE(Shown(*spin, "FreeSpinButton")) << "never spun: the free spin is ready";
    EXPECT_FALSE(Shown(*spin, "TimerGroup"));
    std::vector<LuckySpinGUITarnwick::Prize> prizes;
    // The listener keeps a reference to the local vector, so no spin may be drawn once the test
    // body has ended.
    spin->OnSpin.Add([&](const LuckySpinGUITarnwick::Prize& p) { prizes.push_back(p); });
    const int coinsBefore = Data()->Coin();

    ASSERT_TRUE(Press(*spin, "FreeSpinButton", 2));
    ASSERT_EQ(prizes.size(), 1u) << "two presses in a frame spin once";
    EXPECT_TRUE(prizes[0].free);
    EXPECT_TRUE(spin->IsSpinning());
    EXPECT_EQ(Data()->SpinCount(), 1);
    // Exact equality is possible because the pinned clock has not moved since the press. The
    // stored time is brought to UTC first, so the local zone plays no part.
    EXPECT_EQ(Data()->TimeSpineFree().ToUniversalTime(), FerroExtension::Common::DateTime::UtcNow());
    // Stored before the wheel turns.
    if (prizes[0].type == RewardTypeTarnwick::Coin) {
        EXPECT_EQ(Data()->Coin(), coinsBefore + prizes[0].coins);
    } else {
        EXPECT_TRUE(Data()->IsUnLockSkin(*prizes[0].item));
    }
    // Taken after the prize is stored. Comparing with it after the claim shows that neither the
    // wheel's stop nor the popup pays a second time.
    const int coinsAfterDraw = Data()->Coin();
    EXPECT_FALSE(Shown(*spin, "FreeSpinButton"));
    EXPECT_TRUE(Shown(*spin, "TimerGroup"));
    EXPECT_EQ(TimerText(*spin), "02:00:00");

    // Every press during the turn is ignored.
    world.Advance(1.0);
    // Press returning true means the button took the press, not that anything came of it. The
    // checks after the loop show that it had no effect: no second prize, the screen still open and
    // Home not asked for.
    for (const char* name : {"WatchSpinButton", "BackButton"}) {
        ASSERT_TRUE(Press(*spin, name)) << name;
        world.Step();
    }
    EXPECT_EQ(prizes.size(), 1u);
    EXPECT_TRUE(spin->isOpenning);
    EXPECT_EQ(TimesAsked(GUINamesTarnwick::Home), 0u);

    world.Advance(3.5);  // 4.5 s of the 5 s turn
    EXPECT_TRUE(spin->IsSpinning());
    EXPECT_TRUE(Popup() == nullptr || !Popup()->isOpenning);
    world.Advance(1.1);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_TRUE(Popup()->isOpenning);
    ASSERT_TRUE(Press(*Popup(), "ClaimButton"));
    world.Advance(1.0);
    EXPECT_FALSE(spin->IsSpinning());
    EXPECT_EQ(Data()->Coin(), coinsAfterDraw) << "paid exactly once";
    // Slot 2 gives 360 - 120 + 5.9 + 720 = 965.9, which is 245.9 after removing full turns; slot 0
    // gives 5.9. The extra 720 changes nothing in the result but keeps the value positive.
    EXPECT_NEAR(spin->spinner->RestAngle(),
                std::fmod(360.0f - 60.0f * static_cast<float>(prizes[0].slot) + 5.9f + 720.0f, 360.0f), 0.05f)
        << "the first spin rests 5.9 degrees off its slot";
    // The log line carries the value of the slot itself, also when the prize was an item and no
    // coins were paid.
    EXPECT_TRUE(world.log().Contains("End Spin Anim " + std::to_string(SlotOf(*spin, prizes[0].slot).value)));
}

TEST_F(LuckySpinScreenTest, APopupShowsTheCoinsOrTheItemWon) {
    auto item = Data()->GetListShopData(InventoryType::Skin)->datas.back();
    struct Case {
        SpinRewardGUIArgsTarnwick args;
        bool coinShown, iconShown;
        std::string text;
    };
    // The coin arguments leave type at its default, which the popup treats as coins. The skin
    // arguments must set both the type and the item.
    SpinRewardGUIArgsTarnwick coins, skin;
    coins.coin = 300;
    skin.type = RewardTypeTarnwick::Skin;
    skin.item = item;
    for (const Case& c : {Case{coins, true, false, "+300"}, Case{skin, false, true, item->ID}}) {
        SCOPED_TRACE(c.text);
        Screens()->ShowGUI(GUINamesTarnwick::SpinReward, c.args.Write());
        world.Advance(1.0);
        SpinRewardGUITarnwick* popup = Popup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Shown(*popup, "CoinGroup"), c.coinShown);
        EXPECT_EQ(Shown(*popup, "RewardIcon"), c.iconShown);
        EXPECT_EQ(popup->rewardText->text(), c.text);
        const int coinsBefore = Data()->Coin();
        ASSERT_TRUE(Press(*popup, "ClaimButton"));
        world.Advance(1.0);
        EXPECT_FALSE(popup->gameObject()->activeSelf());
        EXPECT_EQ(Data()->Coin(), coinsBefore) << "the popup grants nothing";
    }
}

TEST_F(LuckySpinScreenTest, OwnedItemsOnTheWheelPayTheirValueAndTheCounterStopsAtTwenty) {
    LuckySpinGUITarnwick* spin = OpenSpin();
    ASSERT_NE(spin, nullptr);
    // Unlocks everything on the wheel before the first spin, so a draw that lands on an item slot
    // has to pay coins instead.
    for (const auto& slot : spin->rewardsData->ListReward)
        if (slot.RewardData) Data()->UnLockSkin(slot.RewardData);
    std::vector<LuckySpinGUITarnwick::Prize> prizes;
    spin->OnSpin.Add([&](const LuckySpinGUITarnwick::Prize& p) { prizes.push_back(p); });
    int itemSlots = 0;
    // 24 spins go past the limit of 20, so the last four show that the counter stays put while
    // spinning and paying go on.
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE("spin " + std::to_string(i + 1));
        const int before = Data()->Coin();
        ASSERT_TRUE(Press(*spin, "WatchSpinButton"));  // no ad service: the spin is at once
        ASSERT_EQ(prizes.size(), static_cast<std::size_t>(i + 1))
            << "open " << spin->isOpenning << " animating " << spin->isAnimating << " spinning " << spin->IsSpinning()
            << " ad " << spin->IsAdPending();
        const auto& p = prizes.back();
        EXPECT_EQ(p.type, RewardTypeTarnwick::Coin) << "everything on the wheel is owned";
        EXPECT_EQ(p.coins, SlotOf(*spin, p.slot).value);
        EXPECT_EQ(Data()->Coin(), before + p.coins);
        // Adds one when the slot holds an item although the prize itself was paid as coins.
        itemSlots += SlotOf(*spin, p.slot).Type == RewardTypeTarnwick::Skin;
        // Coin slots have no RewardData, so a type other than Hat stands in for them and the
        // pointer is not followed when null.
        EXPECT_NE(SlotOf(*spin, p.slot).RewardData ? SlotOf(*spin, p.slot).RewardData->Type : InventoryType::Skin,
                  InventoryType::Hat)
            << "a hat slot is never drawn";
        SettleAndClaim();
    }
    EXPECT_GT(itemSlots, 0) << "owned items are still drawn";
    EXPECT_EQ(Data()->SpinCount(), ConstantsTarnwick::MAX_SPIN_COUNT);
    EXPECT_EQ(spin->progressText->text(), "20");
}

// Takes one free spin at noon, then reopens the screen at different clock times. The stored time
// stays the same throughout, so the cases do not depend on each other.
TEST_F(LuckySpinScreenTest, TheFreeSpinComesBackExactly7200SecondsLaterOnTheWallClock) {
    LuckySpinGUITarnwick* spin = OpenSpin();
    ASSERT_NE(spin, nullptr);
    ASSERT_TRUE(Press(*spin, "FreeSpinButton"));
    SettleAndClaim();
    CloseSpin(*spin);
    struct Case {
        const char* label;
        std::chrono::seconds sinceSpin;
        bool free;
        std::string timer;
    };
    // The time left is 7200 minus the seconds since the spin: 7199 leaves 00:00:01 and 7200 leaves
    // nothing. With the clock an hour before the spin the same sum would give three hours, but the
    // wait is held at two.
    const Case cases[] = {
        {"one hour later", 3600s, false, "01:00:00"},
        {"a second short", 7199s, false, "00:00:01"},
        {"exactly two hours", 7200s, true, ""},
        {"a day later", 86400s, true, ""},
        {"the clock set back an hour before the spin", -3600s, false, "02:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Set before opening, and counted from noon rather than from the previous case, so the
        // clock may also jump backwards between cases.
        WallClock::Set(kNoon + c.sinceSpin);
        ASSERT_EQ(OpenSpin(), spin);
        EXPECT_EQ(Shown(*spin, "FreeSpinButton"), c.free);
        EXPECT_EQ(Shown(*spin, "TimerGroup"), !c.free);
        if (!c.free) {
            EXPECT_EQ(TimerText(*spin), c.timer);
        }
        CloseSpin(*spin);
    }
}

TEST_F(LuckySpinScreenTest, AFreeButtonLeftShownPastItsTimeIsCheckedAgainWhenPressed) {
    // Stores noon as the last free spin without spinning, so the spin counter is still 0 when it
    // is checked below.
    Data()->SetTimeSpineFree(FerroExtension::Common::DateTime::UtcNow());
    WallClock::Set(kNoon + 7200s);
    LuckySpinGUITarnwick* spin = OpenSpin();
    ASSERT_NE(spin, nullptr);
    ASSERT_TRUE(Shown(*spin, "FreeSpinButton"));
    // The clock goes back under the open screen: the stored time is now ahead.
    WallClock::Set(kNoon - 60s);
    // No frame runs between the clock change and this press, so the button is still shown and the
    // press itself has to check the time again.
    ASSERT_TRUE(Press(*spin, "FreeSpinButton"));
    EXPECT_FALSE(spin->IsSpinning()) << "not due any more: no spin";
    EXPECT_EQ(Data()->SpinCount(), 0);
    EXPECT_FALSE(Shown(*spin, "FreeSpinButton"));
    // The stored time is 60 seconds ahead, which by plain subtraction would read 02:01:00.
    EXPECT_EQ(TimerText(*spin), "02:00:00") << "a stored time in the future counts as now";
}

TEST_F(LuckySpinScreenTest, TheCountDownFollowsTheStoredTimeNotTheFrames) {
    LuckySpinGUITarnwick* spin = OpenSpin();
    ASSERT_NE(spin, nullptr);
    ASSERT_TRUE(Press(*spin, "FreeSpinButton"));
    SettleAndClaim();
    // The game slows down; frames pass, the wall clock says 30 minutes went by.
    engine::Time::SetTimeScale(0.1f);
    WallClock::Set(kNoon + 1800s);
    // Frames run while the clock stands still at 12:30, so the text must be exactly 7200 - 1800 =
    // 5400 seconds, whatever the time scale.
    world.Advance(2.0);
    EXPECT_EQ(TimerText(*spin), "01:30:00");
    // The time scale is global, so it is put back before the rest of the test runs.
    engine::Time::SetTimeScale(1.0f);
    // Back from the background two hours on: the free spin is there.
    WallClock::Set(kNoon + 7300s);
    // Pausing and resuming stands for a trip to the background. The clock is now 7300 seconds past
    // the spin, 100 more than the wait needs.
    world.engine().application().SetPaused(true);
    world.engine().application().SetPaused(false);
    world.Step();
    EXPECT_TRUE(Shown(*spin, "FreeSpinButton"));
}

// Daylight-saving nights in Berlin: the wait is two hours of real time, not of the wall clock's reading.
TEST_F(LuckySpinScreenTest, ADaylightSavingNightMovesTheWaitNeitherWay) {
    // The value is copied because setenv may invalidate the pointer from getenv. Later the pointer
    // only tells whether TZ was set at all.
    const char* oldTz = std::getenv("TZ");
    const std::string saved = oldTz ? oldTz : "";
    setenv("TZ", "Europe/Berlin", 1);
    // Makes the C library take up the changed zone; it is called again after the old value is
    // restored.
    tzset();
    struct Case {
        const char* label;
        std::time_t spinUtc;  // the free spin's instant
        std::chrono::seconds later;
        int left;
    };
    // Subtracting local readings would fail here. In spring 01:30 to 03:30 looks like two hours
    // though one has passed, so nothing would be left instead of 3600. In autumn one real hour
    // goes from 02:30 to 02:30, which would leave 7200, and two real hours would look like one.
    const Case cases[] = {
        // 2024-10-27 00:30 UTC = 02:30 CEST; an hour later the clocks read 02:30 CET.
        {"autumn: clocks go back", 1729989000, 7200s, 0},
        {"autumn, an hour on", 1729989000, 3600s, 3600},
        // 2024-03-31 00:30 UTC = 01:30 CET; an hour later the clocks read 03:30 CEST.
        {"spring: clocks go forward", 1711845000, 3600s, 3600},
        {"spring, two hours on", 1711845000, 7200s, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        WallClock::Set(Clock::from_time_t(c.spinUtc));
        Data()->SetTimeSpineFree(FerroExtension::Common::DateTime::UtcNow());
        WallClock::Set(Clock::from_time_t(c.spinUtc) + c.later);
        // Only EXPECT is used in this loop, since a failed ASSERT would leave the test before the
        // zone is restored and affect the tests after it.
        EXPECT_EQ(Data()->TimeSpinLeft(), c.left);
    }
    // A zone that was not set before is removed rather than set to an empty text, which the C
    // library treats differently.
    if (oldTz) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

TEST_F(LuckySpinScreenTest, AnAdSpinIsAskedOnceAndSpinsOnlyWhenWatched) {
    // With an ad service installed, the watch button waits for the ad's answer; the tests without
    // one spin at once.
    ads.Install();
    LuckySpinGUITarnwick* spin = OpenSpin();
    ASSERT_NE(spin, nullptr);
    ASSERT_TRUE(Press(*spin, "WatchSpinButton"));
    // Puts the second press in a later frame, so it is the pending ad, not a guard within one
    // frame, that must stop a second request.
    world.Step();
    ASSERT_TRUE(Press(*spin, "WatchSpinButton"));
    EXPECT_EQ(ads.placements, std::vector<std::string>{"spin"});
    ads.Answer(false);
    EXPECT_EQ(Data()->SpinCount(), 0) << "closed early: no spin";
    world.Step();
    // An ad closed early must release the pending state, or this press would ask for nothing and
    // the answer below would start no spin.
    ASSERT_TRUE(Press(*spin, "WatchSpinButton"));
    ads.Answer(true);
    EXPECT_EQ(Data()->SpinCount(), 1);
    EXPECT_TRUE(spin->IsSpinning());
}

TEST_F(LuckySpinScreenTest, HidingTheScreenMidTurnLeavesNoWheelSpinningAndPaysOnce) {
    LuckySpinGUITarnwick* spin = OpenSpin();
    ASSERT_NE(spin, nullptr);
    const int before = Data()->Coin();
    int paid = 0;
    // An item prize must report 0 coins for the sum checked below to hold, since the draw may land
    // on either kind.
    spin->OnSpin.Add([&](const LuckySpinGUITarnwick::Prize& p) { paid += p.coins; });
    ASSERT_TRUE(Press(*spin, "WatchSpinButton"));
    world.Advance(1.0);
    // Switches the object off without Close, so no closing code clears isOpenning and the test
    // does it by hand on the next line.
    spin->gameObject()->SetActive(false);  // hidden from outside
    spin->isOpenning = false;
    EXPECT_FALSE(spin->IsSpinning());
    EXPECT_FALSE(spin->spinner->IsTurning());
    // Longer than what is left of the 5 second turn, so a callback still waiting for the wheel to
    // rest would have opened the popup by now.
    world.Advance(6.0);
    EXPECT_TRUE(Popup() == nullptr || !Popup()->isOpenning);
    EXPECT_EQ(Data()->Coin(), before + paid);
    ASSERT_EQ(OpenSpin(), spin);
    ASSERT_TRUE(Press(*spin, "WatchSpinButton")) << "the buttons work again";
    // The interrupted spin still counts, because counter and prize are stored at the draw and not
    // when the wheel stops.
    EXPECT_EQ(Data()->SpinCount(), 2);
}

TEST_F(LuckySpinScreenTest, MilestonesBecomeClaimableAtTheirCountAndOpenTheRewardScreen) {
    LuckySpinGUITarnwick* spin = OpenSpin();
    ASSERT_NE(spin, nullptr);
    ASSERT_FALSE(spin->milestones.empty());
    SpinRewardItemTarnwick* first = spin->milestones.front();
    ASSERT_NE(first->dataReward, nullptr);
    // Look is 0 below the milestone's count, 1 when it can be claimed and 2 once its item is
    // owned. The button takes presses in neither 0 nor 2.
    EXPECT_EQ(first->Look(), 0);
    EXPECT_FALSE(first->rewardButton->interactable());
    Data()->SetSpinCount(first->value - 1);
    EXPECT_EQ(first->Look(), 0);
    Data()->SetSpinCount(first->value);
    // No frame runs after the counter is set, so the milestone has to follow the change at once
    // and not on its next update.
    EXPECT_EQ(first->Look(), 1);
    EXPECT_TRUE(Shown(*spin, "Effect"));
    // The button's name ends in the milestone's count, not in its position in the list.
    ASSERT_TRUE(Press(*spin, "MilestoneButton" + std::to_string(first->value)));
    world.Advance(1.0);
    // The item is already unlocked before the reward screen's claim button is pressed; that screen
    // only presents it.
    EXPECT_TRUE(Data()->IsUnLockSkin(*first->dataReward));
    // A shared flag that stays set while the reward screen shows a wheel milestone. Claiming must
    // clear it, as checked below, or it would still be set for the next reward shown.
    EXPECT_TRUE(SpinRewardItemTarnwick::IsSpinReward.get());
    EXPECT_EQ(first->Look(), 2);
    auto* reward = dynamic_cast<RewardGUITarnwick*>(Screens()->GetGUI(GUINamesTarnwick::Reward));
    ASSERT_NE(reward, nullptr);
    EXPECT_TRUE(reward->isOpenning);
    EXPECT_EQ(reward->currentData, first->dataReward);
    EXPECT_TRUE(Shown(*reward, "ClaimButton"));
    EXPECT_FALSE(Shown(*reward, "GetItButton"));
    ASSERT_TRUE(Press(*reward, "ClaimButton"));
    world.Advance(1.0);
    EXPECT_FALSE(SpinRewardItemTarnwick::IsSpinReward.get());
    EXPECT_TRUE(spin->isOpenning) << "the wheel is still there beneath";

    // A milestone whose item was bought elsewhere shows as claimed and cannot be pressed.
    SpinRewardItemTarnwick* second = spin->milestones[1];
    // Unlocks the item before the count is reached, so ownership has to win over a count that
    // would otherwise make the milestone claimable.
    Data()->UnLockSkin(second->dataReward);
    Data()->SetSpinCount(second->value);
    EXPECT_EQ(second->Look(), 2);
    EXPECT_FALSE(second->rewardButton->interactable());
}

TEST_F(LuckySpinScreenTest, BackGoesToTheScreenThatOpenedIt) {
    for (const std::string& from : {GUINamesTarnwick::Home, GUINamesTarnwick::Shop}) {
        SCOPED_TRACE(from);
        // Starts the record of requested screens afresh, so each pass can expect exactly one
        // request for its own screen.
        screensAsked.clear();
        LuckySpinGUITarnwick* spin = OpenSpin(from);
        ASSERT_NE(spin, nullptr);
        ASSERT_TRUE(Press(*spin, "BackButton"));
        world.Advance(1.0);
        EXPECT_EQ(TimesAsked(from), 1u);
        EXPECT_FALSE(spin->gameObject()->activeSelf());
        // Clears away the screen that back led to, so the second pass starts with nothing open.
        Screens()->HideAllGUI();
        world.Advance(1.0);
    }
}

// The reminder of the next free spin: registered when a free spin is taken,
// two hours ahead, replaced (not added) by the next one; an ad spin leaves it alone.
TEST_F(LuckySpinScreenTest, AFreeSpinRegistersTheReminderOfTheNextOne) {
    // Collects copies of the entries under the spin key, so a list taken earlier is not changed by
    // later registrations and other reminders are left out.
    const auto spinReminders = [] {
        std::vector<Alarm::Entry> out;
        for (const Alarm::Entry& e : Alarm::entrys())
            if (e.key == AlarmManager::kSpinKey) out.push_back(e);
        return out;
    };
    LuckySpinGUITarnwick* spin = OpenSpin();
    ASSERT_NE(spin, nullptr);
    ASSERT_TRUE(spinReminders().empty());
    ASSERT_TRUE(Press(*spin, "WatchSpinButton"));  // no ad service: spins at once
    SettleAndClaim();
    EXPECT_TRUE(spinReminders().empty()) << "an ad spin is not the free one";

    // The second pass starts exactly 7200 seconds after the first, the earliest moment the free
    // spin is due again.
    for (const auto spunAt : {kNoon, kNoon + 7200s}) {
        SCOPED_TRACE(spunAt == kNoon ? "first free spin" : "the next, two hours on");
        WallClock::Set(spunAt);
        ASSERT_TRUE(spin->isOpenning);
        world.Step();  // the open screen follows the stored time
        ASSERT_TRUE(Press(*spin, "FreeSpinButton"));
        // Read while the wheel still turns, so the reminder must be registered at the draw. In the
        // second pass a size of 1 shows that the old entry was replaced.
        const auto reminders = spinReminders();
        ASSERT_EQ(reminders.size(), 1u);
        EXPECT_EQ(reminders[0].title, "FREE DAILY SPIN IS READY!");
        EXPECT_EQ(reminders[0].msg, "Comeback and get attractive rewards");
        EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(reminders[0].date - spunAt), 7200s);
        // The entry's index is also saved in the preferences under the prefix and key. The default
        // of -1 makes a missing save show up as a mismatch.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(std::string(Alarm::PREFIX) + AlarmManager::kSpinKey, -1),
                  reminders[0].index);
        SettleAndClaim();
    }
}

}  // namespace
}  // namespace gameplay_test
