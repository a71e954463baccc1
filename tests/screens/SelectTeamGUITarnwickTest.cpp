/*
 * Runs the team selection screen in a whole game world and checks what it draws, how it appears
 * and what a press starts. Tests open it through the GUI controller and step one frame, so they
 * see a screen that has already been updated. Items 0 to 3 are seekers, item 4 is the melee weapon
 * and items 5 to 7 are ranged weapons; characterId is an index into the catalog of the item's
 * side. A press on an item passes through the rewarded-ad hook when a test sets one, then the game
 * records the role and asks for the reveal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "data/CharacterDataTarnwick.h"
#include "data/ListWeaponDataTarnwick.h"
#include "data/PictureLibraryTarnwick.h"
#include "data/WeaponDataTarnwick.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInputBridge.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/vocabulary/GUINamesTarnwick.h"
#include "screens/framework/GUIController.h"
#include "screens/framework/RewardedAdTarnwick.h"
#include "screens/SelectTeamGUITarnwick.h"
#include "screens/SelectTeamItemController.h"
#include "tests/gameplay/GameWorldFixture.h"

namespace {

using S = SelectTeamGUITarnwick;

// Team selection on the game's main scene, on a level that is not a tutorial.
class SelectTeamTest : public gameplay_test::GameWorldTest {
protected:
    // Being a member of the derived fixture, this is built after the base's world and destroyed
    // before it, so the engine it refers to is there for its whole life.
    engine::PointerInputBridge pointers{world.engine()};  // touches reach the buttons, after the input state

    void SetUp() override {
        GameWorldTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the level load would run on a half-built world.
        if (HasFatalFailure()) return;
        LoadLevelRecord(2);
        ASSERT_FALSE(Game()->CurrentLevelData->IsTutorial);
    }
    void TearDown() override {
        // The time scale is static and outlives the fixture; a test that stopped or slowed the
        // clock would otherwise slow the tests after it.
        engine::Time::SetTimeScale(1);
        GameWorldTest::TearDown();
    }

    // The cast gives null for a screen that is missing or of another type, so a caller can assert
    // on the result.
    S* Screen() { return dynamic_cast<S*>(FerroExtension::GUI::GUIController::Ins()->GetGUI(S::kName)); }
    // Shows the screen and runs one frame before returning it. That frame counts towards the
    // screen's own timings, which matters to tests that stop just short of a delay.
    S* Open() {
        FerroExtension::GUI::GUIController::Ins()->ShowGUI(S::kName);
        world.Step();
        return Screen();
    }
    void CloseScreen() {
        FerroExtension::GUI::GUIController::Ins()->HideGUI(S::kName);
        world.Step();
    }
    static float ScaleOf(engine::Transform* t) { return t->localScale().x; }
    static glm::vec2 CentreOf(engine::Component* c) {
        // Layouts are brought up to date first, because the bounds read next depend on them and
        // may have changed since the last frame.
        engine::Canvas::UpdateAllLayouts();
        const glm::vec4 b = c->gameObject()->GetComponent<engine::RectTransform>()->ScreenBounds();
        // The bounds hold x, y, width and height, so half the size is added to the corner: (100,
        // 40, 200, 60) gives the centre (200, 70).
        return {b.x + b.z / 2, b.y + b.w / 2};
    }
    // A touch down and up at the centre of the component's rectangle, as a finger would.
    void Tap(engine::Component* c) {
        // The point is taken once, so the release lands where the touch began even if the
        // component moves or closes in between. Press and release get a frame each, both under
        // finger id 7, so that they are seen as one touch.
        const glm::vec2 at = CentreOf(c);
        input.InjectTouchDown(7, at);
        world.Step();
        input.InjectTouchUp(7, at);
        world.Step();
    }
    // Replaces the catalog lists the screen draws from; before the screen's first use.
    static void KeepWeapons(const std::function<bool(const WeaponDataTarnwick&, int index)>& keep) {
        // A new list is filled and then swapped in, so the list being read stays unchanged during
        // the loop. The records themselves are shared with the old list, but their indices close
        // up: when record 0 is dropped, the old record 1 gets id 0. The predicate is called once
        // per record in catalog order, which lets callers keep a running count in it.
        auto list = std::make_shared<ListWeaponDataTarnwick>();
        const auto& all = Data()->GetListWeaponData()->listWeapon;
        for (int i = 0; i < static_cast<int>(all.size()); ++i)
            if (keep(*all[static_cast<std::size_t>(i)], i)) list->listWeapon.push_back(all[static_cast<std::size_t>(i)]);
        Data()->listWeaponData = list;
    }
};

// Reads the ids of count consecutive slots. The range must lie inside items, since the indexing is
// unchecked; callers use 0 to 3 for seekers and 5 to 7 for ranged weapons.
std::vector<int> Ids(const S& s, int from, int count) {
    std::vector<int> ids;
    for (int k = from; k < from + count; ++k) ids.push_back(s.items[static_cast<std::size_t>(k)]->characterId);
    return ids;
}

TEST_F(SelectTeamTest, EveryOpenDrawsEightDistinctChoicesInCatalogOrderAndShowsThemAll) {
    const auto& weapons = Data()->GetListWeaponData()->listWeapon;
    const auto& seekers = Data()->GetListSeekerCharacterData();
    ASSERT_EQ(seekers.size(), 4u) << "the shipped catalog has exactly four seekers";
    // Sets keep one copy of equal draws, so their final sizes tell how many different draws the
    // twelve opens produced. Fixed choices would leave both at size one.
    std::set<std::vector<int>> rangedDraws;
    std::set<int> meleeDraws;
    for (int open = 0; open < 12; ++open) {
        SCOPED_TRACE(open);
        S* s = Open();
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->items.size(), 8u);
        EXPECT_EQ(Ids(*s, 0, 4), (std::vector<int>{0, 1, 2, 3})) << "four seekers of four: all, in catalog order";
        const std::vector<int> ranged = Ids(*s, 5, 3);
        // Sorted with no equal neighbours means strictly increasing: 2, 5, 6 passes, while 2, 2, 6
        // and 5, 2, 6 fail. This covers both the catalog order and the absence of duplicates.
        EXPECT_TRUE(std::is_sorted(ranged.begin(), ranged.end()) &&
                    std::adjacent_find(ranged.begin(), ranged.end()) == ranged.end());
        rangedDraws.insert(ranged);
        meleeDraws.insert(s->items[4]->characterId);
        for (int slot = 0; slot < 8; ++slot) {
            const SelectTeamItemController& item = *s->items[static_cast<std::size_t>(slot)];
            SCOPED_TRACE(slot);
            EXPECT_TRUE(item.gameObject()->activeInHierarchy());
            EXPECT_EQ(item.gameObject()->name(), "Choice" + std::to_string(slot));
            std::string name, picture;
            // The same characterId means different records on each side: for slots 0 to 3 it
            // indexes the seeker list, for slots 4 to 7 the weapon list. The expected name and
            // picture are therefore looked up by side before the shared checks below.
            if (slot < 4) {
                EXPECT_EQ(item.team, Team::Seeker);
                name = seekers[static_cast<std::size_t>(item.characterId)]->DisplayName;
                picture = seekers[static_cast<std::size_t>(item.characterId)]->FullBodyAvatar;
            } else {
                EXPECT_EQ(item.team, Team::Hider);
                const auto& w = *weapons.at(static_cast<std::size_t>(item.characterId));
                EXPECT_EQ(w.IsMeele, slot == 4);
                name = w.DisplayName;
                picture = w.Avatar;
            }
            EXPECT_EQ(item.nameText->text(), name);
            ASSERT_TRUE(item.icon->sprite());
            EXPECT_EQ(item.icon->sprite()->texture(), PictureLibraryTarnwick::Texture(picture));
            EXPECT_EQ(item.box->sprite()->texture(), item.boxSprites[slot < 4 ? 1 : 0]) << "a side's own frame";
        }
        CloseScreen();
    }
    EXPECT_GT(rangedDraws.size(), 1u) << "the ranged weapons are drawn again at every open";
    EXPECT_EQ(meleeDraws.size(), 2u) << "both melee weapons come up over twelve opens";
}

TEST_F(SelectTeamTest, ThreeRangedWeaponsInTheCatalogAreAlwaysAllShown) {
    int ranged = 0;
    // The short circuit matters: melee weapons pass without touching the counter, so ranged
    // reaches 3 on the third ranged weapon and the fourth one is dropped.
    KeepWeapons([&](const WeaponDataTarnwick& w, int) { return w.IsMeele || ++ranged <= 3; });
    const auto& list = Data()->GetListWeaponData()->listWeapon;
    // The expected ids are collected from the reduced list, because dropping records has shifted
    // the positions that characterId refers to.
    std::vector<int> rangedIds;
    for (int i = 0; i < static_cast<int>(list.size()); ++i)
        if (!list[static_cast<std::size_t>(i)]->IsMeele) rangedIds.push_back(i);
    ASSERT_EQ(rangedIds.size(), 3u);
    for (int open = 0; open < 5; ++open) {
        S* s = Open();
        EXPECT_EQ(Ids(*s, 5, 3), rangedIds);
        CloseScreen();
    }
}

// Hider and seeker choices alternate in the grid; the melee weapon is the seventh.
TEST_F(SelectTeamTest, ChoicesAlternateSidesInTheGrid) {
    S* s = Open();
    std::vector<std::string> order;
    // The order of the grid's children is separate from the order of items, so it is read from the
    // hierarchy, where each child's name carries its slot number. Slots 5, 6, 7 and 4 take the
    // even positions and the seekers 0 to 3 the odd ones.
    for (std::size_t i = 0; i < s->itemParent->transform().childCount(); ++i)
        order.push_back(s->itemParent->transform().GetChild(i)->gameObject()->name());
    EXPECT_EQ(order, (std::vector<std::string>{"Choice5", "Choice0", "Choice6", "Choice1", "Choice7", "Choice2",
                                               "Choice4", "Choice3"}));
}

TEST_F(SelectTeamTest, ACatalogTooSmallFillsWhatItCanHidesTheRestAndSaysSo) {
    // With two seekers, one ranged weapon and no melee weapon left, slots 0, 1 and 5 can be
    // filled. That makes the 3 of 8 in the expected log line; the slots of a short group stay
    // hidden and are not filled from another group.
    Data()->ghostCharacterDatas.resize(2);
    int ranged = 0;
    KeepWeapons([&](const WeaponDataTarnwick& w, int) { return !w.IsMeele && ++ranged <= 1; });
    S* s = Open();
    ASSERT_EQ(s->items.size(), 8u);
    std::vector<bool> shown;
    for (auto* item : s->items) shown.push_back(item->gameObject()->activeSelf());
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false, false, false, true, false, false}));
    EXPECT_TRUE(world.log().Contains("SelectTeamGUI: the catalog fills 3 of the 8 choices"));
}

// --show-screen and an early open make the screen before the catalog is in: its later opens still fill every slot.
TEST_F(SelectTeamTest, AScreenMadeBeforeTheCatalogLoadedFillsItsChoicesOnceItIs) {
    // Both are copies, taken before the catalog is emptied: the shared pointer keeps the weapon
    // list alive and the copied vector keeps the seekers.
    const auto weapons = Data()->listWeaponData;
    const auto seekers = Data()->ghostCharacterDatas;
    Data()->listWeaponData = nullptr;
    Data()->ghostCharacterDatas.clear();
    S* s = Open();
    for (auto* item : s->items) EXPECT_FALSE(item->gameObject()->activeSelf());
    CloseScreen();
    Data()->listWeaponData = weapons;
    Data()->ghostCharacterDatas = seekers;
    // The checks below go on using the first pointer, so they rely on the controller showing the
    // same screen object again and on that screen drawing its choices at each open.
    Open();
    for (auto* item : s->items) EXPECT_TRUE(item->gameObject()->activeSelf()) << item->gameObject()->name();
    EXPECT_TRUE(Data()->GetWeaponData(s->items[4]->characterId)->IsMeele);
}

// The random-role button stays at scale 0 for the delay, counted in real time whatever the time scale.
class RandomRoleDelayTest : public SelectTeamTest, public ::testing::WithParamInterface<float> {};

TEST_P(RandomRoleDelayTest, TheButtonGrowsInOnlyAfterTheDelayOfRealTime) {
    engine::Time::SetTimeScale(GetParam());
    // The second round shows that reopening puts the button back to scale 0 and starts the delay
    // afresh, although the first round left it fully grown.
    for (int open = 0; open < 2; ++open) {
        SCOPED_TRACE(open);
        S* s = Open();
        ASSERT_NE(s->randomRoleParent, nullptr);
        EXPECT_EQ(ScaleOf(s->randomRoleParent), 0.0f);
        // The frame stepped by Open has used about 0.017 s, so this stops about 0.033 s before the
        // delay ends. The later 0.6 s passes that point and leaves about 0.57 s for the button to
        // grow.
        world.Advance(s->timeDelayShowNothanks - 0.05);
        EXPECT_EQ(ScaleOf(s->randomRoleParent), 0.0f);
        for (engine::Transform* node : s->scaleUpTrans) EXPECT_EQ(ScaleOf(node), 1.0f) << "the choices grew in";
        world.Advance(0.6);
        EXPECT_EQ(ScaleOf(s->randomRoleParent), 1.0f);
        CloseScreen();
    }
}

// On game time, scale 0.5 would double the delay and scale 0 would never end it, so both values
// catch a timer that follows the wrong clock.
INSTANTIATE_TEST_SUITE_P(TimeScales, RandomRoleDelayTest, ::testing::Values(1.0f, 0.5f, 0.0f));

// The text becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct ChoiceCase {
    const char* what;
    int slot;
};
class ChoiceTest : public SelectTeamTest, public ::testing::WithParamInterface<ChoiceCase> {};

// Pressed by a finger at its centre, as the autopilot does.
TEST_P(ChoiceTest, APressStartsThatRoleAndClosesTheScreen) {
    S* s = Open();
    world.Advance(0.6);  // grown in
    SelectTeamItemController* item = s->items[static_cast<std::size_t>(GetParam().slot)];
    // Side and id are read before the tap, so the expectations do not depend on what closing the
    // screen does to the item.
    const Team team = item->team;
    const int id = item->characterId;
    Tap(item->button);
    EXPECT_FALSE(s->gameObject()->activeSelf());
    EXPECT_FALSE(s->isOpenning);
    EXPECT_EQ(TimesAsked(GUINamesTarnwick::ShowRole), 1u);
    EXPECT_EQ(Player()->CurrentTeam, team);
    // A seeker choice sets the player's character data, while a hider choice sets the weapon the
    // game starts with, so each side is checked where its record is stored.
    if (team == Team::Seeker) EXPECT_EQ(Player()->CurrentData, Data()->GetSeekerCharacterData(id));
    else EXPECT_EQ(Game()->startWeaponData, Data()->GetWeaponData(id));
    ASSERT_TRUE(StepUntil([] { return Game()->IsPlaying; }, 300)) << "the reveal's close starts play";
}

INSTANTIATE_TEST_SUITE_P(Slots, ChoiceTest,
                         ::testing::Values(ChoiceCase{"Seeker", 2}, ChoiceCase{"Melee", 4}, ChoiceCase{"Ranged", 7}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(SelectTeamTest, ASecondPressInTheSameFrameStartsNothingMore) {
    S* s = Open();
    SelectTeamItemController* first = s->items[1];
    const int id = first->characterId;
    // The handlers are called directly because Tap steps frames. This way all three presses arrive
    // before the next frame, and the first one, a seeker, has to win over a hider and the random
    // role.
    first->OnButtonClick();
    s->items[6]->OnButtonClick();
    s->OnSelectRandomRole();
    world.Step();
    EXPECT_EQ(TimesAsked(GUINamesTarnwick::ShowRole), 1u);
    EXPECT_EQ(Player()->CurrentTeam, Team::Seeker);
    EXPECT_EQ(Player()->CurrentData, Data()->GetSeekerCharacterData(id));
}

TEST_F(SelectTeamTest, TheRandomRoleStartsOneRoleWithoutAnAd) {
    int adRequests = 0;
    // The hook only counts requests and never answers, so a random role that went through an ad
    // would both raise the count and fail to start.
    FerroExtension::GUI::GUIController::Ins()->rewardedAds = [&](const std::string&, std::function<void(bool)>) { ++adRequests; };
    S* s = Open();
    Tap(s->randomRoleButton);  // still at scale 0: a finger finds nothing there
    EXPECT_TRUE(s->gameObject()->activeSelf());
    EXPECT_EQ(TimesAsked(GUINamesTarnwick::ShowRole), 0u);
    world.Advance(s->timeDelayShowNothanks + 0.6);
    Tap(s->randomRoleButton);
    EXPECT_FALSE(s->gameObject()->activeSelf());
    EXPECT_EQ(TimesAsked(GUINamesTarnwick::ShowRole), 1u);
    EXPECT_EQ(adRequests, 0);
}

// With an ad controller a particular choice waits for its rewarded ad.
TEST_F(SelectTeamTest, AParticularChoiceStartsOnlyAfterItsAdIsWatched) {
    std::vector<std::string> placements;
    std::function<void(bool)> answer;
    FerroExtension::GUI::GUIController::Ins()->rewardedAds = [&](const std::string& placement, std::function<void(bool)> done) {
        placements.push_back(placement);
        // The answer is kept instead of being called, which leaves the test to decide when the ad
        // ends and with what result.
        answer = std::move(done);
    };
    S* s = Open();
    SelectTeamItemController* item = s->items[5];
    const int id = item->characterId;
    item->OnButtonClick();
    item->OnButtonClick();  // pressed again while the ad shows: no second ad
    // This has to be an ASSERT: without a request, answer would be empty and calling it below
    // would throw.
    ASSERT_EQ(placements, std::vector<std::string>{"select_specific_roel"});
    world.Step();
    EXPECT_TRUE(s->gameObject()->activeSelf());
    answer(false);  // closed early
    world.Step();
    EXPECT_TRUE(s->gameObject()->activeSelf()) << "a failed ad leaves the screen open";
    EXPECT_EQ(TimesAsked(GUINamesTarnwick::ShowRole), 0u);
    EXPECT_EQ(Ids(*s, 5, 1), std::vector<int>{id}) << "with the same choices";

    // A failed ad must also clear the waiting state, or this press would be ignored like the
    // repeated one above and no second request would appear.
    item->OnButtonClick();
    ASSERT_EQ(placements.size(), 2u);
    answer(true);
    answer(true);  // a repeated answer starts nothing more
    world.Step();
    EXPECT_FALSE(s->gameObject()->activeSelf());
    EXPECT_EQ(TimesAsked(GUINamesTarnwick::ShowRole), 1u);
    EXPECT_EQ(Player()->CurrentTeam, Team::Hider);
    EXPECT_EQ(Game()->startWeaponData, Data()->GetWeaponData(id));
}

TEST_F(SelectTeamTest, AnAdAnsweredAfterTheScreenClosedStartsNothing) {
    std::function<void(bool)> answer;
    FerroExtension::GUI::GUIController::Ins()->rewardedAds = [&](const std::string&, std::function<void(bool)> done) { answer = std::move(done); };
    S* s = Open();
    s->items[0]->OnButtonClick();
    CloseScreen();
    // The screen is open again when the old answer arrives, so checking that it is open would not
    // be enough. The answer has to be matched to the opening that asked for the ad.
    Open();
    answer(true);
    world.Step();
    EXPECT_EQ(TimesAsked(GUINamesTarnwick::ShowRole), 0u);
    EXPECT_TRUE(s->gameObject()->activeSelf());
}

}  // namespace
