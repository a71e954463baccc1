// The autopilot around the real home screen: it takes the free spin when it is
// ready and visits the shop when it can afford an item it does not own, both
// through the buttons a person would press, then goes to play.
#include <string>

#include "autopilot/AutopilotScreensTarnwick.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/ui/PointerInputBridge.h"
#include "foundation/DateTime.h"
#include "tests/gameplay/ScreenWorldFixture.h"

namespace gameplay_test {
namespace {

class AutopilotShopSpinTest : public ScreenWorldTest {
protected:
    engine::PointerInputBridge bridge{world.engine()};
    AutopilotScreensTarnwick autopilot;

    void Run(double seconds) {
        const double until = engine::Time::unscaledTimeAsDouble() + seconds;
        while (engine::Time::unscaledTimeAsDouble() < until) {
            autopilot.Update();
            world.Step(1);
        }
    }
    int Pressed(const std::string& aim) const {
        auto it = autopilot.pressed().find(aim);
        return it == autopilot.pressed().end() ? 0 : it->second;
    }
};

TEST_F(AutopilotShopSpinTest, TheFreeSpinThenTheShopThenPlay) {
    engine::WallClock::Set(engine::WallClock::Now());
    LoadLevelRecord(3);
    ASSERT_EQ(Data()->Coin(), 150) << "a new player's coins buy the cheapest hat";
    ShowSettled(GUINamesTarnwick::Home);
    Run(30.0);
    EXPECT_EQ(Pressed("HomeGUI/SpinButton"), 1);
    EXPECT_EQ(Pressed("LuckySpinGUI/FreeSpinButton"), 1);
    EXPECT_EQ(Pressed("SpinRewardGUI/ClaimButton"), 1);
    EXPECT_EQ(Pressed("LuckySpinGUI/BackButton"), 1);
    EXPECT_EQ(Data()->SpinCount(), 1);
    EXPECT_GE(Pressed("HomeGUI/ShopButton"), 1);
    EXPECT_GE(Pressed("ShopGUI/BuyButton"), 1);
    EXPECT_TRUE(Data()->IsUnLockSkin(*Data()->GetListShopData(InventoryType::Hat)->datas.front()));
    EXPECT_GE(Pressed("ShopGUI/BackButton"), 1);
    EXPECT_EQ(Pressed("HomeGUI/PlayButton"), 1) << "then it plays";
}

}  // namespace
}  // namespace gameplay_test

namespace gameplay_test {
namespace {

TEST_F(AutopilotShopSpinTest, AnItemOnTheSecondPageIsReachedBySwiping) {
    // Everything cheaper is owned: the cheapest item left is h07, the seventh hat.
    for (InventoryType type : {InventoryType::Hat, InventoryType::Skin, InventoryType::Pet})
        for (const auto& item : Data()->GetListShopData(type)->datas)
            if (item->ID != "h07" && item->Price <= 600) Data()->UnLockSkin(item);
    Data()->SetTimeSpineFree(FerroExtension::Common::DateTime::UtcNow());  // no free spin due
    Data()->SetCoin(600);
    LoadLevelRecord(2);
    ShowSettled(GUINamesTarnwick::Home);
    Run(20.0);
    EXPECT_GE(Pressed("ShopGUI/SwipeNext"), 1);
    EXPECT_EQ(Pressed("ShopGUI/Item6"), 1);
    EXPECT_TRUE(Data()->IsUnLockSkin(*Data()->GetListShopData(InventoryType::Hat)->datas[6]));
    EXPECT_EQ(Data()->Coin(), 0);
    EXPECT_EQ(Pressed("HomeGUI/PlayButton"), 1);
}

}  // namespace
}  // namespace gameplay_test
