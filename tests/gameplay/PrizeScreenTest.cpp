// The prize box on the main scene: keys taken once, the deal of boxes and
// their prizes, more keys for an ad, going home, and the best-prize draw.
#include <string>

#include "data/ListShopDataTarnwick.h"
#include "data/PictureLibraryTarnwick.h"
#include "data/ShopDataTarnwick.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/vocabulary/GUINamesTarnwick.h"
#include "screens/PrizeBoxTarnwick.h"
#include "screens/PrizeGUITarnwick.h"
#include "tests/gameplay/ScreenWorldFixture.h"

namespace gameplay_test {
namespace {

// Opens the prize screen, presses its boxes and buttons, and compares the screen's counters and
// the stored data before and after. A test gets the screen from OpenPrize, finds an index with
// ClosedBox and presses the button of that number through PressBox, so the order of prize.boxs has
// to match the numbers in the button names. The best box is looked up after each deal, which keeps
// the tests independent of where it lands. A world.Step between two presses puts them in different
// frames; presses without one share a frame.
class PrizeScreenTest : public ScreenWorldTest {
protected:
    // The cast yields null when the screen that came up is of another type, so callers check the
    // result before they use it.
    PrizeGUITarnwick* OpenPrize() { return dynamic_cast<PrizeGUITarnwick*>(ShowSettled(GUINamesTarnwick::Prize)); }

    static PrizeBoxTarnwick* BestBox(PrizeGUITarnwick& prize) {
        for (PrizeBoxTarnwick* box : prize.boxs)
            if (box->isSkinSlot) return box;
        return nullptr;
    }
    // The index of the first closed box that is (or is not) the best-prize box; -1 if none.
    static int ClosedBox(PrizeGUITarnwick& prize, bool best) {
        // The scan runs in index order, so the same box comes back until it is opened, and then
        // the next one of its kind.
        for (std::size_t i = 0; i < prize.boxs.size(); ++i)
            if (!prize.boxs[i]->IsOpened() && prize.boxs[i]->isSkinSlot == best) return static_cast<int>(i);
        return -1;
    }
    bool PressBox(PrizeGUITarnwick& prize, int index, int times = 1) {
        // A -1 from ClosedBox ends here with false instead of asking for a button named "Box-1",
        // so asserting on the result also catches a deal that has run out of the wanted kind.
        return index >= 0 && Press(prize, "Box" + std::to_string(index), times);
    }
    // Every item of a kind owned except the first `locked` still locked in the list.
    static void OwnAllBut(InventoryType type, int locked) {
        auto list = Data()->GetListShopData(type);
        // A failed ASSERT leaves only this helper, not the test that called it, which is why the
        // caller counts the locked items again afterwards.
        ASSERT_NE(list, nullptr);
        int kept = 0;
        for (const auto& item : list->datas) {
            if (Data()->IsUnLockSkin(*item)) continue;
            // Owned items were skipped above and do not use up the allowance. With locked = 2 and
            // five locked items, the first two stay locked and the other three are unlocked; with
            // two or fewer locked, nothing changes.
            if (kept < locked) ++kept;
            else Data()->UnLockSkin(item);
        }
    }
    int LockedCount(InventoryType type) {
        int n = 0;
        // Each negated bool adds 1 for a locked item and 0 for an owned one.
        for (const auto& item : Data()->GetListShopData(type)->datas) n += !Data()->IsUnLockSkin(*item);
        return n;
    }
};

TEST_F(PrizeScreenTest, OpeningTakesEveryStoredKeyOnceAndDealsThreeKeys) {
    // Five is more than one deal hands out, so the checks tell "all stored keys are taken" (0
    // left) apart from "three are taken" (2 left).
    Data()->SetKey(5);
    PrizeGUITarnwick* prize = OpenPrize();
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(Data()->Key(), 0);
    EXPECT_EQ(prize->keyCount, 3);
    EXPECT_EQ(prize->numOpen, 0);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Shown(*prize, "Key" + std::to_string(i)));
    // One box is opened first so that a second deal would show: it would put the counts back to
    // three keys and no open box.
    ASSERT_TRUE(PressBox(*prize, ClosedBox(*prize, false)));
    // Asked for again while open (two screens leading here in one frame): no second deal.
    Data()->SetKey(3);
    Screens()->ShowGUI(GUINamesTarnwick::Prize);
    EXPECT_EQ(prize->keyCount, 2);
    EXPECT_EQ(prize->numOpen, 1);
    EXPECT_EQ(Data()->Key(), 3) << "keys picked up meanwhile are not taken by a deal that already ran";
}

// The closed boxes and the keys are the game's own models' pictures, not shapes of the screen's.
TEST_F(PrizeScreenTest, ClosedBoxesAndKeysShowTheModelPictures) {
    // Comparing textures alone would only prove that the screen and the library agree; these two
    // checks tie both names to model pictures.
    ASSERT_TRUE(PictureLibraryTarnwick::IsModelPicture("icon_prizebox"));
    ASSERT_TRUE(PictureLibraryTarnwick::IsModelPicture("icon_key"));
    PrizeGUITarnwick* prize = OpenPrize();
    ASSERT_NE(prize, nullptr);
    // A missing object, image or sprite gives null, so a broken box fails the comparison instead
    // of crashing the test.
    auto textureOf = [](engine::GameObject* go) -> std::shared_ptr<engine::Texture2D> {
        auto* image = go ? go->GetComponent<engine::Image>() : nullptr;
        return image && image->sprite() ? image->sprite()->texture() : nullptr;
    };
    const auto chest = PictureLibraryTarnwick::Texture("icon_prizebox");
    const auto key = PictureLibraryTarnwick::Texture("icon_key");
    // Without these checks a missing library picture would equal the null that textureOf returns
    // for a missing sprite, and the loops would pass.
    ASSERT_NE(chest, nullptr);
    ASSERT_NE(key, nullptr);
    // The size is asserted first because a loop over an empty list would check nothing and pass.
    ASSERT_EQ(prize->boxs.size(), 9u);
    for (PrizeBoxTarnwick* box : prize->boxs) EXPECT_EQ(textureOf(box->box), chest);
    ASSERT_EQ(prize->keys.size(), 3u);
    for (engine::GameObject* k : prize->keys) EXPECT_EQ(textureOf(k), key);
}

TEST_F(PrizeScreenTest, EachKeyOpensOneBoxThatPaysOnceAndTheThirdShowsTheButtons) {
    PrizeGUITarnwick* prize = OpenPrize();
    ASSERT_NE(prize, nullptr);
    const int coins = Data()->Coin();
    // An ordinary box is chosen because the best box can hold an item, which pays no coins.
    const int first = ClosedBox(*prize, false);
    ASSERT_TRUE(PressBox(*prize, first, 2)) << "a double press";
    world.Step();
    // The third press comes in a later frame than the double press, so a guard that lasts for one
    // frame only would not be enough to pass.
    ASSERT_TRUE(PressBox(*prize, first));
    EXPECT_EQ(prize->keyCount, 2);
    EXPECT_EQ(Data()->Coin(), coins + prize->boxs[first]->coinQualtity);
    EXPECT_TRUE(Shown(*prize, "Box" + std::to_string(first)));
    EXPECT_FALSE(prize->boxs[first]->mainButton->interactable());
    EXPECT_FALSE(Shown(*prize, "Key2"));
    EXPECT_FALSE(Shown(*prize, "GlowLight"));

    // Both indexes are read before either press. They cannot name the same box, since one asks for
    // an ordinary box and the other for the best one.
    const int second = ClosedBox(*prize, false), third = ClosedBox(*prize, true);
    ASSERT_TRUE(PressBox(*prize, second));
    ASSERT_TRUE(PressBox(*prize, third));  // two fingers in one frame: two boxes, two keys
    EXPECT_EQ(prize->keyCount, 0);
    EXPECT_EQ(prize->numOpen, 3);
    EXPECT_TRUE(Shown(*prize, "GlowLight")) << "the glow pulses after the third open";
    EXPECT_TRUE(Shown(*prize, "MoreKeysButton"));
    EXPECT_TRUE(Shown(*prize, "HomeButton"));
    // The coins are read again here because the second and third boxes have paid since the first
    // reading.
    const int before = Data()->Coin();
    world.Step();
    // The result is ignored on purpose: whether or not the press lands, the counts must stay as
    // they are.
    PressBox(*prize, ClosedBox(*prize, false));
    EXPECT_EQ(prize->numOpen, 3) << "no box opens without keys";
    EXPECT_EQ(Data()->Coin(), before);
    // Three pulses take 1.5 s, so 2.0 s leaves half a second to spare.
    world.Advance(2.0);
    EXPECT_FALSE(Shown(*prize, "GlowLight")) << "three pulses of 0.5 s, then hidden";
}

TEST_F(PrizeScreenTest, MoreKeysComeOncePerPressUntilNineBoxesAreOpen) {
    PrizeGUITarnwick* prize = OpenPrize();
    ASSERT_NE(prize, nullptr);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (int i = 0; i < 3; ++i) {
            int index = ClosedBox(*prize, false);
            // The best box is kept for last. With a single best box among nine, the ninth press is
            // the first to need this fallback.
            if (index < 0) index = ClosedBox(*prize, true);
            ASSERT_TRUE(PressBox(*prize, index));
        }
        EXPECT_EQ(prize->keyCount, 0);
        EXPECT_TRUE(Shown(*prize, "HomeButton"));
        // After the third round nine boxes are open and no further keys are offered, so the press
        // below would have no button.
        if (round == 2) break;
        world.Step();
        ASSERT_TRUE(Press(*prize, "MoreKeysButton", 2));
        EXPECT_EQ(prize->keyCount, 3) << "one rewarded ad, three keys";
        EXPECT_FALSE(Shown(*prize, "MoreKeysButton"));
        EXPECT_FALSE(Shown(*prize, "HomeButton"));
        world.Step();
    }
    EXPECT_EQ(prize->numOpen, 9);
    EXPECT_FALSE(Shown(*prize, "MoreKeysButton")) << "nine open: only the way home";
    // The button is hidden by now, so the handler is called directly to show that it refuses by
    // itself.
    prize->OnClickMoreKey();
    EXPECT_EQ(prize->keyCount, 0);
}

TEST_F(PrizeScreenTest, MoreKeysComeOnlyForAWatchedAdOfTheDealStillOpen) {
    // From here a request for an ad waits in `ads` until the test calls Answer.
    ads.Install();
    PrizeGUITarnwick* prize = OpenPrize();
    ASSERT_NE(prize, nullptr);
    // i == 2 sends the third key to the best box, after two ordinary ones.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(PressBox(*prize, ClosedBox(*prize, i == 2)));
    world.Step();
    ASSERT_TRUE(Press(*prize, "MoreKeysButton"));
    world.Step();
    Press(*prize, "MoreKeysButton");  // again while the ad shows
    // The second press came while the first request was unanswered, so only one placement may be
    // recorded.
    ASSERT_EQ(ads.placements, std::vector<std::string>{"add_key"});
    ads.Answer(false);
    EXPECT_EQ(prize->keyCount, 0) << "closed early: no keys";
    EXPECT_TRUE(Shown(*prize, "HomeButton"));
    EXPECT_TRUE(Shown(*prize, "MoreKeysButton"));

    world.Step();
    ASSERT_TRUE(Press(*prize, "MoreKeysButton"));
    ASSERT_EQ(ads.pending.size(), 1u);
    // The deal ends while the ad shows; the next deal has its own three keys.
    prize->Close(nullptr);
    world.Advance(1.0);
    // The same screen object serves the next deal, so the waiting ad still reports to a screen
    // that is open and looks ready for keys.
    ASSERT_EQ(OpenPrize(), prize);
    // One key is spent so that a late grant would show: with all three in hand, a reset to three
    // would go unnoticed.
    ASSERT_TRUE(PressBox(*prize, ClosedBox(*prize, false)));
    ads.Answer(true);
    EXPECT_EQ(prize->keyCount, 2) << "the old deal's ad gives the new deal nothing";
}

TEST_F(PrizeScreenTest, HomeButtonClosesThePrizeBoxAndOpensHomeOnce) {
    PrizeGUITarnwick* prize = OpenPrize();
    ASSERT_NE(prize, nullptr);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(PressBox(*prize, ClosedBox(*prize, i == 2)));
    world.Step();
    // Requests made while the screen was being opened are dropped, so the count covers the home
    // button alone.
    screensAsked.clear();
    ASSERT_TRUE(Press(*prize, "HomeButton", 2));
    world.Step();
    Press(*prize, "HomeButton");  // during the slide out
    world.Advance(1.0);
    EXPECT_EQ(TimesAsked(GUINamesTarnwick::Home), 1u);
    EXPECT_FALSE(prize->gameObject()->activeSelf());
}

TEST_F(PrizeScreenTest, TooFewLockedItemsMakeTheBestPrizeTwoThousandCoins) {
    // Two locked of each kind: whichever kind the draw takes, it finds no item.
    OwnAllBut(InventoryType::Skin, 2);
    OwnAllBut(InventoryType::Hat, 2);
    ASSERT_EQ(LockedCount(InventoryType::Skin), 2);
    ASSERT_EQ(LockedCount(InventoryType::Hat), 2);
    PrizeGUITarnwick* prize = OpenPrize();
    ASSERT_NE(prize, nullptr);
    PrizeBoxTarnwick* best = BestBox(*prize);
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->shopData, nullptr);
    EXPECT_EQ(best->coinQualtity, PrizeBoxTarnwick::kBestPrizeCoins);
    EXPECT_TRUE(Shown(*prize, "CoinBestPrize"));
    EXPECT_FALSE(Shown(*prize, "BestPrizeIcon"));
    const int coins = Data()->Coin();
    ASSERT_TRUE(PressBox(*prize, ClosedBox(*prize, true)));
    // The amount is written out so that a change to kBestPrizeCoins fails here; with the constant
    // on both sides it would pass.
    EXPECT_EQ(Data()->Coin(), coins + 2000);
    EXPECT_TRUE(best->coinGroup->activeInHierarchy());
    EXPECT_EQ(best->coinText->text(), "+2000");
}

TEST_F(PrizeScreenTest, BestItemIsShownAheadAndOwnedWhenOpenedLeavingTheWinScreensTarget) {
    const auto skins = Data()->GetListShopData(InventoryType::Skin);
    // Two locked items are too few for the draw to find one, so at least three are needed.
    ASSERT_GE(LockedCount(InventoryType::Skin), 3) << "the shipped catalog has items to give";
    // A stored target and a progress of 1 act as markers: neither the deal nor the opening of the
    // best box may change them.
    Data()->SetCurrentRewardSkinID(skins->datas[1]->ID);
    Data()->SetSkinRewardProgress(1);
    PrizeGUITarnwick* prize = nullptr;
    // A deal's draw may find no item (a kind with too few locked): deal until one does.
    for (int deal = 0; deal < 20; ++deal) {
        prize = OpenPrize();
        ASSERT_NE(prize, nullptr);
        // Leaves the loop with the screen still open on a deal that holds an item. After twenty
        // deals without one, the assert on shopData below ends the test.
        if (BestBox(*prize)->shopData) break;
        prize->Close(nullptr);
        world.Advance(1.0);
    }
    PrizeBoxTarnwick* best = BestBox(*prize);
    ASSERT_NE(best->shopData, nullptr);
    EXPECT_TRUE(Shown(*prize, "BestPrizeIcon"));
    EXPECT_FALSE(Shown(*prize, "CoinBestPrize"));
    EXPECT_EQ(Data()->CurrentRewardSkinID(), skins->datas[1]->ID);
    EXPECT_EQ(Data()->SkinRewardProgress(), 1);

    const auto item = best->shopData;
    const int coins = Data()->Coin();
    ASSERT_FALSE(Data()->IsUnLockSkin(*item));
    ASSERT_TRUE(PressBox(*prize, ClosedBox(*prize, true)));
    EXPECT_TRUE(Data()->IsUnLockSkin(*item));
    EXPECT_EQ(Data()->SelectedEquipmentID(item->Type), item->ID) << "owned and worn";
    // An item prize is paid as the item alone, with no coins on top.
    EXPECT_EQ(Data()->Coin(), coins);
    EXPECT_EQ(Data()->CurrentRewardSkinID(), skins->datas[1]->ID);
    EXPECT_EQ(Data()->SkinRewardProgress(), 1);
}

TEST_F(PrizeScreenTest, CoinDrawsFollowTheWeightBands) {
    PrizeGUITarnwick* prize = OpenPrize();
    ASSERT_NE(prize, nullptr);
    const PrizeBoxTarnwick& box = *prize->boxs.front();
    struct Case {
        int draw, coins;
    };
    // The draws sit on both sides of the band edges: 199 still gives 113 and 200 gives 123; 979
    // gives 333 and 980 gives 999. 1000 lies past the last band and falls back to 113.
    const Case cases[] = {{0, 113},   {199, 113}, {200, 123}, {400, 133}, {599, 133}, {600, 213}, {700, 233},
                          {800, 313}, {899, 313}, {900, 333}, {979, 333}, {980, 999}, {999, 999}, {1000, 113}};
    for (const Case c : cases) EXPECT_EQ(box.CoinForDraw(c.draw), c.coins) << "draw " << c.draw;
}

TEST_F(PrizeScreenTest, SpaceDealsAnewOnlyWithDeveloperKeys) {
    for (const bool dev : {false, true}) {
        SCOPED_TRACE(dev ? "with --dev" : "without --dev");
        Game()->devKeys = dev;
        PrizeGUITarnwick* prize = OpenPrize();
        ASSERT_NE(prize, nullptr);
        ASSERT_TRUE(PressBox(*prize, ClosedBox(*prize, false)));
        // The qualified name selects the key press of GameWorldTest, not the button press used in
        // the rest of these tests.
        GameWorldTest::Press(engine::KeyCode::Space);
        // One box was opened before the key, so a new deal reads as 0 open and 3 keys, and an
        // ignored key as 1 and 2.
        EXPECT_EQ(prize->numOpen, dev ? 0 : 1);
        EXPECT_EQ(prize->keyCount, dev ? 3 : 2);
        prize->Close(nullptr);
        world.Advance(1.0);
    }
}

TEST_F(PrizeScreenTest, NothingOverlapsOrLeavesTheScreenAtTheSupportedSizes) {
    PrizeGUITarnwick* prize = OpenPrize();
    ASSERT_NE(prize, nullptr);
    {
        SCOPED_TRACE("closed boxes");
        ExpectLaidOut(*prize, {"Backdrop", "GlowLight"});
    }
    // i == 0 opens the best box first and two ordinary ones after it, so the second layout check
    // sees both kinds open.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(PressBox(*prize, ClosedBox(*prize, i == 0)));
    SCOPED_TRACE("three open, both buttons");
    ExpectLaidOut(*prize, {"Backdrop", "GlowLight"});
}

}  // namespace
}  // namespace gameplay_test

namespace gameplay_test {
namespace {

// An opened box called directly (not through its button) opens nothing more and costs no key.
TEST_F(PrizeScreenTest, AnOpenedBoxIsRefusedWhenCalledDirectly) {
    PrizeGUITarnwick* prize = OpenPrize();
    ASSERT_NE(prize, nullptr);
    const int index = ClosedBox(*prize, false);
    ASSERT_TRUE(PressBox(*prize, index));
    world.Step();
    PrizeBoxTarnwick* box = prize->boxs[static_cast<std::size_t>(index)];
    ASSERT_TRUE(box->IsOpened());
    const int coins = Data()->Coin();
    // Two keys are still in hand, so a refusal here comes from the box being open and not from a
    // lack of keys.
    prize->OnClickBox(box);
    prize->OnClickBox(box);
    EXPECT_EQ(prize->keyCount, 2);
    EXPECT_EQ(prize->numOpen, 1);
    EXPECT_EQ(Data()->Coin(), coins);
    prize->OnClickBox(nullptr);
    EXPECT_EQ(prize->keyCount, 2);
}


// Spent keys leave their slots' dark outlines behind, so the key row never reads as an empty pill.
TEST_F(PrizeScreenTest, SpentKeysLeaveTheirSlotsShown) {
    PrizeGUITarnwick* prize = OpenPrize();
    ASSERT_NE(prize, nullptr);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(PressBox(*prize, ClosedBox(*prize, false)));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Shown(*prize, "Key" + std::to_string(i)));
        EXPECT_TRUE(Shown(*prize, "KeySlot" + std::to_string(i)));
    }
}

}  // namespace
}  // namespace gameplay_test
