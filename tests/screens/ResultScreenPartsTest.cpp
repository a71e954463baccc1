// The result screens' parts that need no game: the needle's bands and sweep,
// the multiplied amount, and the screens' parameter lists.
#include <gtest/gtest.h>

#include <any>

#include "data/SkinDataTarnwick.h"
#include "engine/core/Transform.h"
#include "screens/LoseGUITarnwick.h"
#include "screens/MultipleCoinAnimationTarnwick.h"
#include "screens/RewardGUITarnwick.h"
#include "screens/WinGUITarnwick.h"
#include "tests/support/TestWorld.h"

namespace {

// The inner edges lie at -118, -38, 38 and 118, and an edge belongs to the band on its right:
// -118.01 still pays 2, while -118 already pays 5. The two outer bands have no far limit, so -500
// and 140 get a multiplier of 2 as well.
TEST(MultipleCoinBandsTest, EachBandStartsAtItsLowerEdgeAndEndsBeforeItsUpperOne) {
    const struct {
        float x;
        float multiplier;
    } cases[] = {{-500, 2}, {-118.01f, 2}, {-118, 5}, {-38.01f, 5}, {-38, 6}, {0, 6},
                 {37.9f, 6}, {38, 4},       {117.9f, 4}, {118, 2},  {140, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(MultipleCoinAnimationTarnwick::MultiplyAt(c.x), c.multiplier) << "at x = " << c.x;
}

// Three products end in a half and go to the even neighbour: 2.5 x 1 gives 2, 3.5 x 1 gives 4, and
// 1.5 x 3 = 4.5 gives 4. Rounding halves up would give 3, 4 and 5.
TEST(MultipliedCoinsTest, RoundsToTheNearestWithTiesToEvenAndWritesWholeAmountsBare) {
    const struct {
        float multiplier;
        int coins;
        int paid;
    } cases[] = {{6, 100, 600}, {2, 100, 200}, {2.5f, 1, 2}, {3.5f, 1, 4}, {1.5f, 3, 4}, {5, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(WinGUITarnwick::MultipliedCoins(c.multiplier, c.coins), c.paid)
            << c.multiplier << " x " << c.coins;
    EXPECT_EQ(WinGUITarnwick::FormatAmount(600.0f), "600");
    EXPECT_EQ(WinGUITarnwick::FormatAmount(0.0f), "0");
    // FormatAmount does not round to whole coins as MultipliedCoins does, so a half stays in the
    // text.
    EXPECT_EQ(WinGUITarnwick::FormatAmount(550.5f), "550.5");
}

// The arrow and both marks hang under the same bar, so their local positions compare directly. The
// sweep is 260 units long and takes one second, which puts the arrow at x = 0 after half a second.
class NeedleTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        engine::GameObject* bar = world.NewObject("Bar");
        needle = bar->AddComponent<MultipleCoinAnimationTarnwick>();
        needle->arrow = &world.NewObject("Arrow", &bar->transform())->transform();
        needle->startPos = &world.NewObject("Start", &bar->transform())->transform();
        needle->endPos = &world.NewObject("End", &bar->transform())->transform();
        needle->startPos->SetLocalPosition({-130, 0, 0});
        needle->endPos->SetLocalPosition({130, 0, 0});
        needle->timeMove = 1.0f;
    }
    MultipleCoinAnimationTarnwick* needle = nullptr;
};

TEST_F(NeedleTest, SweepsBetweenTheMarksAndStopsWhereItIs) {
    needle->StartAnimation();
    EXPECT_EQ(needle->GetMultiply(), 2.0f) << "it starts at the outer band";
    world.Advance(0.5);
    // The middle band is 76 units wide, so the exact multiplier holds even if the arrow is a
    // little off x = 0.
    EXPECT_EQ(needle->GetMultiply(), 6.0f) << "half a sweep: the middle";
    world.Advance(0.5);
    // Time passes in frames, so the turn need not fall exactly on one; hence the 2 units of
    // tolerance.
    EXPECT_NEAR(needle->arrow->localPosition().x, 130.0f, 2.0f);
    world.Advance(1.0);
    EXPECT_NEAR(needle->arrow->localPosition().x, -130.0f, 2.0f) << "and back";
    // Stopping part of the way through a sweep keeps the arrow away from both marks, so the later
    // checks can tell standing still from being put back at the start.
    world.Advance(0.3);
    needle->StopAnimation();
    const float x = needle->arrow->localPosition().x;
    world.Advance(0.5);
    EXPECT_EQ(needle->arrow->localPosition().x, x);
    EXPECT_FALSE(needle->IsMoving());
    // A restart begins at the start mark again.
    needle->StartAnimation();
    EXPECT_EQ(needle->arrow->localPosition().x, -130.0f);
    EXPECT_TRUE(needle->IsMoving());
}

class ScreenArgsTest : public testing_support::WorldTest {};

TEST_F(ScreenArgsTest, ListsReadBackWhatTheirWritersPut) {
    const auto lose = LoseGUITarnwick::Args{true}.Write();
    ASSERT_EQ(lose.size(), 1u);
    EXPECT_EQ(LoseGUITarnwick::Args::Read(&lose).revive, true);
    // With no list at all the field stays an empty optional, which is different from a revive of
    // false.
    EXPECT_FALSE(LoseGUITarnwick::Args::Read(nullptr).revive.has_value());

    EXPECT_TRUE(WinGUITarnwick::Args{}.Write().empty()) << "the controller's win screen takes no list";
    const auto win = WinGUITarnwick::Args{250}.Write();
    EXPECT_EQ(WinGUITarnwick::Args::Read(&win).coin, 250);

    RewardGUITarnwick::Args offer;
    offer.item = std::make_shared<SkinDataTarnwick>();
    offer.mustUnlock = true;
    const auto params = offer.Write();
    const auto read = RewardGUITarnwick::Args::Read(&params);
    // The type is not assigned above, so Skin is what an Args left at its default comes back with.
    EXPECT_EQ(read.type, RewardTypeTarnwick::Skin);
    // Shared pointers compare by address: the list carries the same record, not a copy of it.
    EXPECT_EQ(read.item, offer.item);
    EXPECT_EQ(read.mustUnlock, true);
}

TEST_F(ScreenArgsTest, AWrongEntryIsLoggedAndReadsAsAbsent) {
    // std::any hands a value back only as the exact type it was stored with, so the int 1 does not
    // pass for a bool true.
    const FerroExtension::GUI::BaseGUI::Params lose{std::any(1)};
    EXPECT_FALSE(LoseGUITarnwick::Args::Read(&lose).revive.has_value());
    // A subclass record boxed as itself is still a shop record.
    auto skin = std::make_shared<SkinDataTarnwick>();
    // For std::any a pointer to the subclass and a pointer to its base are unrelated types, so
    // Read has to accept the subclass pointer as such. The list also ends after two entries, which
    // leaves mustUnlock absent.
    const FerroExtension::GUI::BaseGUI::Params reward{std::any(RewardTypeTarnwick::Skin), std::any(skin)};
    const auto read = RewardGUITarnwick::Args::Read(&reward);
    EXPECT_EQ(read.item, skin);
    EXPECT_FALSE(read.mustUnlock.has_value()) << "the last state stays";
    const FerroExtension::GUI::BaseGUI::Params wrong{std::any(RewardTypeTarnwick::Skin), std::any(3)};
    EXPECT_EQ(RewardGUITarnwick::Args::Read(&wrong).item, nullptr);
    // Parameters are counted from zero, so 1 is the int 3 in second place.
    EXPECT_TRUE(world.log().Contains("RewardGUI: parameter 1 is not a shop record"));
}

}  // namespace
