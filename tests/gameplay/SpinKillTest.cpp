// A process killed while the wheel turns (after the draw, before it rests)
// loses nothing and gains nothing: the prize was stored when it was drawn,
// and reopening the store and the wheel pays nothing more.
#include <csignal>
#include <filesystem>
#include <string>

#include "data/PlayerPrefsKeysTarnwick.h"
#include "data/SpinRewardDataTarnwick.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "screens/LuckySpinGUITarnwick.h"
#include "screens/args/LuckySpinGUIArgsTarnwick.h"
#include "tests/gameplay/ScreenWorldFixture.h"

namespace gameplay_test {
namespace {

namespace fs = std::filesystem;

class SpinKillTest : public ScreenWorldTest {
protected:
    fs::path dir = fs::temp_directory_path() / ("tarnwick-spin-kill-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        ScreenWorldTest::SetUp();
    }
    void TearDown() override {
        ScreenWorldTest::TearDown();
        fs::remove_all(dir);
    }
    std::string StorePath() const { return (dir / "prefs.db").string(); }
    void UseStoreOnDisk() {
        auto store = engine::SqliteKeyValueStore::Open(StorePath());
        ASSERT_NE(store, nullptr);
        engine::KeyValueStore::Install(std::move(store));
    }
    LuckySpinGUITarnwick* OpenSpin() {
        Screens()->ShowGUI(GUINamesTarnwick::LuckySpin, LuckySpinGUIArgsTarnwick{}.Write());
        world.Advance(1.0);
        return dynamic_cast<LuckySpinGUITarnwick*>(Screens()->GetGUI(GUINamesTarnwick::LuckySpin));
    }
};

TEST_F(SpinKillTest, KilledMidTurnThePrizeIsStoredOnceAndNotPaidAgain) {
    GTEST_FLAG_SET(death_test_style, "fast");
    const int startCoins = 1000;
    EXPECT_EXIT(
        {
            UseStoreOnDisk();
            Data()->SetCoin(startCoins);
            LuckySpinGUITarnwick* spin = OpenSpin();
            if (!spin || !Press(*spin, "FreeSpinButton")) std::_Exit(3);
            world.Advance(2.0);  // the store commits every frame; the wheel is mid-turn
            if (!spin->IsSpinning()) std::_Exit(4);
            std::raise(SIGKILL);
        },
        testing::KilledBySignal(SIGKILL), "");

    // A new run on the same store.
    UseStoreOnDisk();
    using K = PlayerPrefsKeysTarnwick;
    ASSERT_EQ(engine::PlayerPrefs::GetInt(K::SPIN_COUNT, 0), 1);
    const int coins = Data()->Coin();
    int itemsWon = 0;
    LuckySpinGUITarnwick* spin = OpenSpin();
    ASSERT_NE(spin, nullptr);
    bool coinSlotMatches = false;
    for (const auto& slot : spin->rewardsData->ListReward) {
        if (slot.RewardData) itemsWon += Data()->IsUnLockSkin(*slot.RewardData);
        coinSlotMatches |= coins == startCoins + slot.value;
    }
    EXPECT_EQ((coins != startCoins ? 1 : 0) + itemsWon, 1) << "exactly one prize: " << coins << " coins, " << itemsWon
                                                           << " items";
    if (coins != startCoins) {
        EXPECT_TRUE(coinSlotMatches) << coins;
    }
    // Reopened, the wheel rests and nothing more is paid.
    world.Advance(6.0);
    EXPECT_FALSE(spin->IsSpinning());
    EXPECT_EQ(Data()->Coin(), coins);
    EXPECT_EQ(Data()->SpinCount(), 1);
    EXPECT_FALSE(Shown(*spin, "FreeSpinButton")) << "the free spin was used";
}

}  // namespace
}  // namespace gameplay_test
