/*
 * Checks that a coin bar's text follows the balance in the progress store: when built, after each
 * change, while hidden and once destroyed. Each test builds one bar on the fixture's canvas and
 * then changes the balance through SetCoin alone, so the text can be right only if the bar picked
 * the change up itself.
 */
#include <gtest/gtest.h>

#include "data/DataManagerTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/framework/CoinBarTarnwick.h"
#include "tests/support/TestWorld.h"

namespace {

// A progress store holding 150 coins and a canvas to place coin bars on.
class CoinBarTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        store = world.NewObject("DataManager")->AddComponent<DataManagerTarnwick>();
        store->SetCoin(150);
        canvas = world.NewObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
    }
    DataManagerTarnwick* store = nullptr;
    engine::GameObject* canvas = nullptr;
};

TEST_F(CoinBarTest, ShowsTheBalanceFromItsFirstActivationAndFollowsItsChanges) {
    CoinBarTarnwick* bar = CoinBarTarnwick::Build(canvas->transform(), {1, 1}, {-40, -40});
    ASSERT_NE(bar->coinText, nullptr);
    EXPECT_EQ(bar->gameObject()->name(), "CoinBar");
    EXPECT_EQ(bar->coinText->text(), "150");
    store->SetCoin(1234567);
    EXPECT_EQ(bar->coinText->text(), "1234567");
    bar->gameObject()->SetActive(false);  // a hidden screen's bar keeps up too
    store->SetCoin(20);
    EXPECT_EQ(bar->coinText->text(), "20");
}

TEST_F(CoinBarTest, ABarBuiltHiddenReadsTheBalanceWhenShown) {
    // The bar's parent is already inactive when it is built, so the 75 set next must be on show as
    // soon as the canvas comes back, with no frame stepped in between.
    canvas->SetActive(false);
    CoinBarTarnwick* bar = CoinBarTarnwick::Build(canvas->transform(), {0, 1}, {40, -40});
    store->SetCoin(75);
    canvas->SetActive(true);
    EXPECT_EQ(bar->coinText->text(), "75");
}

TEST_F(CoinBarTest, AGoneBarIsNoLongerCalled) {
    CoinBarTarnwick* bar = CoinBarTarnwick::Build(canvas->transform(), {1, 1}, {-40, -40});
    engine::Destroy(bar->gameObject());
    world.Step(1);
    store->SetCoin(9);  // the sanitizer catches a call into the destroyed bar
    // This only shows that the store took the new value; the point of the test is that SetCoin
    // returned without reaching the bar.
    EXPECT_EQ(store->Coin(), 9);
}

}  // namespace
