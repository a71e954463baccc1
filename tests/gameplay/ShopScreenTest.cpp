// The shop on the main scene: tabs laid out six to a page, items tried on the
// live preview without being stored, bought once per press, watched for,
// taken off, and the ways out (home, the prize box, the lucky spin).
#include <string>

#include "data/PlayerPrefsKeysTarnwick.h"
#include "characters/ModelRendererTarnwick.h"
#include "characters/PetModelTarnwick.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "foundation/ScrollSnapRect.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "screens/LuckySpinGUITarnwick.h"
#include "screens/ShopGUITarnwick.h"
#include "screens/ShopItemTarnwick.h"
#include "screens/ShopTabTarnwick.h"
#include "tests/gameplay/ScreenWorldFixture.h"
#include "tests/support/ScreenLayoutCheck.h"

namespace gameplay_test {
namespace {

// Drives the shop through its buttons and compares three things that must agree: what the screen
// shows, what the preview wears and what the player data stores. Items are named by their ID in
// the data and by their position on the screen.
class ShopScreenTest : public ScreenWorldTest {
protected:
    // The second of waiting lets the opening finish before a button is pressed. The result is null
    // when the screen is missing or of another type, so the tests assert on it first.
    ShopGUITarnwick* OpenShop() {
        Screens()->ShowGUI(GUINamesTarnwick::Shop);
        world.Advance(1.0);
        return dynamic_cast<ShopGUITarnwick*>(Screens()->GetGUI(GUINamesTarnwick::Shop));
    }
    // Returns null for an unknown ID. Most callers dereference the result at once, so the IDs used
    // in the tests must exist in the shop data.
    std::shared_ptr<ShopDataTarnwick> Item(InventoryType type, const std::string& id) {
        for (const auto& item : Data()->GetListShopData(type)->datas)
            if (item->ID == id) return item;
        return nullptr;
    }
    // Adds up the items' own active flags, each counting as 0 or 1. A parent that is switched off
    // does not matter to activeSelf(), so an item is counted by its own state alone.
    static int ShownItems(ShopGUITarnwick& shop) {
        int n = 0;
        for (ShopItemTarnwick* item : shop.shopItems) n += item->gameObject()->activeSelf();
        return n;
    }
    // Presses a tab and lets the frame run.
    void Tab(ShopGUITarnwick& shop, const char* name) {
        ASSERT_TRUE(Press(shop, name)) << name;
        world.Step();
    }
    // Positions start at 0 within the current tab, so item 2 on the hat tab is h03. The frame
    // afterwards lets the selection reach the buttons and the preview.
    void Touch(ShopGUITarnwick& shop, int item) {
        ASSERT_TRUE(Press(shop, "Item" + std::to_string(item))) << "item " << item;
        world.Step();
    }
};

TEST_F(ShopScreenTest, EachTabShowsItsItemsSixToAPageAndNoEmptyPage) {
    ShopGUITarnwick* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->tabs.size(), 3u);
    EXPECT_TRUE(shop->tabs[0]->isSelected) << "the first tab is selected at first";
    EXPECT_FALSE(shop->tabs[1]->isSelected);
    EXPECT_FALSE(shop->tabs[2]->isSelected);
    struct Case {
        const char* tab;
        InventoryType type;
    };
    for (const Case c : {Case{"SkinTab", InventoryType::Skin}, Case{"PetTab", InventoryType::Pet},
                         Case{"HatTab", InventoryType::Hat}}) {
        SCOPED_TRACE(c.tab);
        Tab(*shop, c.tab);
        // Taken from the data and not written as a number, so the test still holds when items are
        // added to the shop.
        const int count = static_cast<int>(Data()->GetListShopData(c.type)->datas.size());
        EXPECT_EQ(ShownItems(*shop), count);
        // Rounds up to whole pages: 6 items give 11 / 6 = 1 page and 7 give 12 / 6 = 2. An empty
        // tab would give 0, which the maximum raises to 1.
        EXPECT_EQ(shop->PageCount(), std::max(1, (count + 5) / 6)) << count << " items";
        // The scroller keeps its own page count, and it has to follow the shop's whenever the tab
        // changes.
        EXPECT_EQ(shop->scrollSnapRect->PageCount(), shop->PageCount());
        EXPECT_EQ(shop->selectedTab->shopData->Type, c.type);
        // Adding up the flags catches both an old tab left selected and no tab selected at all.
        int selectedTabs = 0;
        for (ShopTabTarnwick* t : shop->tabs) selectedTabs += t->isSelected;
        EXPECT_EQ(selectedTabs, 1);
        // The worn item of the tab is the tried one, framed.
        auto worn = Data()->CurrentInventory(c.type);
        // Nothing may be worn for a type, in which case there is no item to be framed and the
        // check is passed over.
        if (worn) {
            ASSERT_NE(shop->tryingItem, nullptr);
            EXPECT_EQ(shop->tryingItem->CurrentData(), worn);
            EXPECT_TRUE(shop->tryingItem->selectedGroup->activeSelf());
        }
    }
}

TEST_F(ShopScreenTest, TryingALockedItemDressesThePreviewOnlyAndLeavingStoresNothing) {
    ShopGUITarnwick* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->modelObject, nullptr) << "the preview is the player's own character";
    ASSERT_NE(shop->previewCamera, nullptr);
    EXPECT_TRUE(shop->previewCamera->enabled()) << "the preview camera draws while the shop is open";
    // The image shows the very texture the preview camera draws into, which is how the character
    // appears inside the user interface.
    EXPECT_EQ(shop->previewImage->sprite()->texture(), shop->previewCamera->targetTexture->texture());
    const std::string hatKey = PlayerPrefsKeysTarnwick::SELECTED_SKIN + "Hat";
    // The default tells a key that was never stored from a stored empty string, which is what
    // taking a hat off leaves behind.
    const std::string before = engine::PlayerPrefs::GetString(hatKey, "<unset>");
    Tab(*shop, "HatTab");
    Touch(*shop, 2);  // h03, locked
    EXPECT_EQ(shop->PreviewHat(), "h03");
    EXPECT_FALSE(shop->modelObject->hatRenderers.empty()) << "the hat's pieces are shown";
    EXPECT_TRUE(Shown(*shop, "BuyButton"));
    EXPECT_TRUE(Shown(*shop, "WatchButton"));
    EXPECT_EQ(shop->priceText->text(), "250");
    // The hat stays tried while the other tabs are visited, so leaving must drop three
    // untried-on-disk choices together: hat, skin and pet.
    Tab(*shop, "SkinTab");
    Touch(*shop, 3);  // s04, locked
    EXPECT_EQ(shop->PreviewSkin(), "s04");
    Tab(*shop, "PetTab");
    Touch(*shop, 1);  // p02, locked
    EXPECT_EQ(shop->PreviewPet(), "p02");
    ASSERT_NE(shop->petObject, nullptr);
    EXPECT_TRUE(shop->petObject->gameObject()->activeInHierarchy());
    EXPECT_EQ(shop->petObject->gameObject()->layer(), ShopGUITarnwick::kPreviewLayer);

    ASSERT_TRUE(Press(*shop, "BackButton"));
    world.Advance(1.0);
    // Compared with the value read before anything was tried, so the check holds whether or not a
    // hat had been stored.
    EXPECT_EQ(engine::PlayerPrefs::GetString(hatKey, "<unset>"), before);
    EXPECT_EQ(Data()->SelectedEquipmentID(InventoryType::Skin), "s01");
    // A player can be without a pet, so null is the right answer here, whereas a skin is worn from
    // the start.
    EXPECT_EQ(Data()->CurrentInventory(InventoryType::Pet), nullptr);
    EXPECT_FALSE(shop->previewCamera->enabled()) << "closed: the preview camera rests";
    // The shop was opened directly and not from the home screen, so the one request for home can
    // only be the one made by Back.
    EXPECT_EQ(TimesAsked(GUINamesTarnwick::Home), 1u);
}

TEST_F(ShopScreenTest, BuyingChargesOncePerPressAndOnlyForAnUnownedItemForSale) {
    // Just enough for h01 and h02: 350 - 150 leaves 200, which is too little for h03 at 250 and
    // exactly the price of h02.
    Data()->SetCoin(150 + 200);
    ShopGUITarnwick* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    std::vector<std::string> bought;
    // Records each reported purchase in order, so the last check can show that refused and
    // repeated presses reported nothing.
    shop->OnBought.Add([&](const std::shared_ptr<ShopDataTarnwick>& item, int) { bought.push_back(item->ID); });
    Tab(*shop, "HatTab");
    Touch(*shop, 0);  // h01, 150
    // A second charge would leave 50 coins instead of 200, so the balance alone reveals a double
    // purchase.
    ASSERT_TRUE(Press(*shop, "BuyButton", 2));
    EXPECT_EQ(Data()->Coin(), 200) << "two presses in a frame buy once";
    EXPECT_TRUE(Data()->IsUnLockSkin(*Item(InventoryType::Hat, "h01")));
    EXPECT_EQ(Data()->SelectedEquipmentID(InventoryType::Hat), "h01") << "bought is worn";
    EXPECT_FALSE(Shown(*shop, "BuyButton"));
    EXPECT_TRUE(shop->shopItems[0]->curGroup->activeSelf());
    world.Step();
    // A stale press on the owned item's button charges nothing.
    shop->OnClickBuyButton();
    EXPECT_EQ(Data()->Coin(), 200);
    // An item only won is never sold, even by a stale press.
    Tab(*shop, "PetTab");
    Touch(*shop, 3);  // p04, Reward
    EXPECT_FALSE(Shown(*shop, "BuyButton"));
    EXPECT_TRUE(Shown(*shop, "SpinShortcutButton"));
    // A new frame begins before the handler is called, so the refusal must come from the item not
    // being for sale and not from the guard against two presses in one frame.
    world.Step();
    shop->OnClickBuyButton();
    EXPECT_EQ(Data()->Coin(), 200);
    EXPECT_FALSE(Data()->IsUnLockSkin(*Item(InventoryType::Pet, "p04")));
    Tab(*shop, "HatTab");
    // Short of coins: nothing.
    Touch(*shop, 2);  // h03, 250
    ASSERT_TRUE(Press(*shop, "BuyButton"));
    // 200 coins do not cover a price of 250, so neither the balance nor the lock may change.
    EXPECT_EQ(Data()->Coin(), 200);
    EXPECT_FALSE(Data()->IsUnLockSkin(*Item(InventoryType::Hat, "h03")));
    // Exactly the balance: 0 left.
    world.Step();
    // The balance equals the price, which shows that the comparison lets an exact match through:
    // 200 - 200 = 0.
    Touch(*shop, 1);  // h02, 200
    ASSERT_TRUE(Press(*shop, "BuyButton"));
    EXPECT_EQ(Data()->Coin(), 0);
    EXPECT_EQ(bought, (std::vector<std::string>{"h01", "h02"}));
}

// The ads helper is not installed here, and a press is expected to have counted once the next
// frame has run. The following test installs it to hold the answer back.
TEST_F(ShopScreenTest, AnItemNeedingThreeAdsCountsEachAndUnlocksOnTheThird) {
    ShopGUITarnwick* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    Tab(*shop, "HatTab");
    Touch(*shop, 2);  // h03, three ads
    auto h03 = Item(InventoryType::Hat, "h03");
    // The loop and the expected texts are built on three ads, so a change in the shop data stops
    // the test here with a clear reason.
    ASSERT_EQ(h03->NumWatch, 3);
    EXPECT_EQ(shop->watchNumText->text(), "获得 0/3");
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE("ad " + std::to_string(i));
        ASSERT_TRUE(Press(*shop, "WatchButton"));
        world.Step();
        EXPECT_EQ(Data()->NumWatchSkin(*h03), i);
        // After the third ad the item is unlocked, so the progress text and the lock are checked
        // for the first two alone.
        if (i < 3) {
            EXPECT_EQ(shop->watchNumText->text(), "获得 " + std::to_string(i) + "/3");
            EXPECT_FALSE(Data()->IsUnLockSkin(*h03));
        }
    }
    EXPECT_TRUE(Data()->IsUnLockSkin(*h03));
    EXPECT_EQ(Data()->SelectedEquipmentID(InventoryType::Hat), "h03");
    EXPECT_FALSE(Shown(*shop, "BuyButton"));
    EXPECT_FALSE(Shown(*shop, "WatchButton"));
}

TEST_F(ShopScreenTest, AWatchedAdCountsForTheItemTriedWhenWatchWasPressed) {
    // From here an ad stays pending until Answer() is called, which leaves room to press again and
    // to try another item in between.
    ads.Install();
    ShopGUITarnwick* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    Tab(*shop, "HatTab");
    Touch(*shop, 0);  // h01
    ASSERT_TRUE(Press(*shop, "WatchButton"));
    world.Step();
    ASSERT_TRUE(Press(*shop, "WatchButton")) << "again while the ad shows";
    // The second press was accepted by the button, yet one placement is recorded: a pending ad
    // keeps another from being requested.
    EXPECT_EQ(ads.placements, std::vector<std::string>{"shop"});
    Touch(*shop, 3);  // h04 tried while the ad shows
    // The reward arrives while h04 is being tried. It must go to h01, the item remembered from the
    // press, and not to whatever is selected now.
    ads.Answer(true);
    EXPECT_EQ(Data()->NumWatchSkin(*Item(InventoryType::Hat, "h01")), 1);
    EXPECT_EQ(Data()->NumWatchSkin(*Item(InventoryType::Hat, "h04")), 0);
    EXPECT_EQ(shop->watchNumText->text(), "获得 0/3") << "the tried item's own count";
    world.Step();
    ASSERT_TRUE(Press(*shop, "WatchButton"));
    // An ad that is not watched to the end answers false, and the count of h04 must stay at 0.
    ads.Answer(false);
    EXPECT_EQ(Data()->NumWatchSkin(*Item(InventoryType::Hat, "h04")), 0) << "closed early: nothing";
}

TEST_F(ShopScreenTest, TakingOffTheHatStoresNoHatAndThePreviewShowsNone) {
    ShopGUITarnwick* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // Two owned hats are needed, because the remove button appears on changing from one to the
    // other and goes away when the worn one is touched again.
    Data()->UnLockSkin(Item(InventoryType::Hat, "h01"));
    Data()->UnLockSkin(Item(InventoryType::Hat, "h02"));
    Data()->Equip(Item(InventoryType::Hat, "h01"), true);
    Tab(*shop, "HatTab");
    Touch(*shop, 1);  // owned, not worn: worn at once, with the remove button
    EXPECT_EQ(Data()->SelectedEquipmentID(InventoryType::Hat), "h02");
    EXPECT_TRUE(Shown(*shop, "RemoveButton"));
    EXPECT_EQ(shop->PreviewHat(), "h02");
    // The first of these touches puts h01 on in place of h02; the second finds it already worn and
    // hides the remove button.
    Touch(*shop, 0);
    Touch(*shop, 0);  // the worn hat touched again: no button
    EXPECT_FALSE(Shown(*shop, "RemoveButton"));
    // Wearing h02 again brings the remove button back, without which the press below would have
    // nothing to act on.
    Touch(*shop, 1);
    ASSERT_TRUE(Press(*shop, "RemoveButton"));
    world.Step();
    // An empty string has to be stored. If the key were merely left out, the default would come
    // back and the check would fail.
    EXPECT_EQ(engine::PlayerPrefs::GetString(PlayerPrefsKeysTarnwick::SELECTED_SKIN + "Hat", "<unset>"), "");
    EXPECT_EQ(Data()->CurrentInventory(InventoryType::Hat), nullptr);
    EXPECT_EQ(shop->PreviewHat(), "");
    EXPECT_TRUE(shop->modelObject->hatRenderers.empty());
    EXPECT_FALSE(Shown(*shop, "RemoveButton"));
}

TEST_F(ShopScreenTest, BackGoesHomeOrToThePrizeBoxAtThreeKeys) {
    // 2 and 3 lie on either side of the limit, so a comparison that is off by one sends one of
    // them to the wrong screen.
    for (const int keys : {0, 2, 3}) {
        SCOPED_TRACE(std::to_string(keys) + " keys");
        Data()->SetKey(keys);
        // Cleared on every pass, since the check below expects exactly one request and earlier
        // passes have made their own.
        screensAsked.clear();
        ShopGUITarnwick* shop = OpenShop();
        ASSERT_NE(shop, nullptr);
        ASSERT_TRUE(Press(*shop, "BackButton"));
        world.Advance(1.0);
        EXPECT_FALSE(shop->gameObject()->activeSelf());
        EXPECT_EQ(TimesAsked(keys >= 3 ? GUINamesTarnwick::Prize : GUINamesTarnwick::Home), 1u);
        Screens()->HideAllGUI();
        world.Advance(1.0);
    }
}

TEST_F(ShopScreenTest, TheSpinShortcutOpensTheWheelWhichComesBackToTheShop) {
    ShopGUITarnwick* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    Tab(*shop, "PetTab");
    Touch(*shop, 3);  // p04, only won
    ASSERT_TRUE(Shown(*shop, "SpinShortcutButton"));
    ASSERT_TRUE(Press(*shop, "SpinShortcutButton"));
    world.Advance(1.0);
    EXPECT_FALSE(shop->gameObject()->activeSelf());
    auto* spin = dynamic_cast<LuckySpinGUITarnwick*>(Screens()->GetGUI(GUINamesTarnwick::LuckySpin));
    ASSERT_NE(spin, nullptr);
    EXPECT_TRUE(spin->isOpenning);
    // The wheel keeps the name of the screen it was opened from, and its Back button uses the way
    // back tested here.
    EXPECT_EQ(spin->prevGUI, GUINamesTarnwick::Shop);
    ASSERT_TRUE(Press(*spin, "BackButton"));
    world.Advance(1.0);
    // The pointer from the first opening is still used: the shop is hidden and shown again, not
    // built anew.
    EXPECT_TRUE(shop->isOpenning);
}

TEST_F(ShopScreenTest, EveryTabKeepsTheLayoutRulesAtEveryScreenShape) {
    Data()->UnLockSkin(Item(InventoryType::Hat, "h01"));
    ShopGUITarnwick* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    for (const char* tab : {"HatTab", "SkinTab", "PetTab"}) {
        Tab(*shop, tab);
        Touch(*shop, 1);
        // Gives the page movement and the selection time to settle, so the layout is measured at
        // rest.
        world.Advance(0.5);
        for (const Size size : kScreenSizes) {
            SCOPED_TRACE(std::string(tab) + " at " + std::to_string(size.width) + "x" + std::to_string(size.height));
            engine::Screen::SetResolution(size.width, size.height);
            // The layout is worked out again when a frame runs, so checking straight after the
            // change of resolution could measure the old shape.
            world.Step();
            const auto problems = testing_support::ScreenLayoutCheck::Check(*shop->gameObject());
            EXPECT_TRUE(problems.empty()) << testing_support::ScreenLayoutCheck::Describe(problems);
        }
        // The resolution is shared by the whole process, so it is put back before the next tab is
        // pressed and tried.
        engine::Screen::SetResolution(1920, 1080);
        world.Step();
    }
}

}  // namespace
}  // namespace gameplay_test
