/*
 * Exercises DataManagerTarnwick against a small catalog and the key-value PlayerPrefs. The fixture
 * registers shop lists and seekers as assets, fills in a store's fields and steps the world until
 * the store has loaded them; LoadedStore does this in one go. Setters write to PlayerPrefs and
 * getters read the stored value back, so many tests write or read a key directly to see one side
 * alone. Shop records use the same storage and are shared by fixture and store, which is why tests
 * compare pointers and edit records in place. The free spin countdown is checked as plain
 * arithmetic.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>
#include <set>

#include "data/DataManagerTarnwick.h"
#include "data/PlayerPrefsKeysTarnwick.h"
#include "engine/core/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/PlayerPrefsExtension.h"
#include "tests/support/TestWorld.h"

using engine::PlayerPrefs;
using FerroExtension::Common::DateTime;
using Keys = PlayerPrefsKeysTarnwick;

namespace {

template <class T>
std::shared_ptr<T> Item(const std::string& id, InventoryType type, int numWatch = 2) {
    auto item = std::make_shared<T>();
    item->ID = id;
    item->Type = type;
    item->NumWatch = numWatch;
    item->Avatar = "icon_" + id;
    return item;
}

std::shared_ptr<ListShopDataTarnwick> List(InventoryType type, std::vector<std::string> ids) {
    auto list = std::make_shared<ListShopDataTarnwick>();
    list->Type = type;
    for (const auto& id : ids) {
        // The concrete class follows the kind, which makes the static cast of the default skin in
        // MakeStore valid.
        switch (type) {
            case InventoryType::Hat: list->datas.push_back(Item<HatDataTarnwick>(id, type)); break;
            case InventoryType::Skin: list->datas.push_back(Item<SkinDataTarnwick>(id, type)); break;
            case InventoryType::Pet: list->datas.push_back(Item<PetDataTarnwick>(id, type)); break;
        }
    }
    return list;
}

std::shared_ptr<WeaponDataTarnwick> Weapon(const std::string& name, bool botCanUse) {
    auto w = std::make_shared<WeaponDataTarnwick>();
    w->DisplayName = name;
    w->BotCanUse = botCanUse;
    return w;
}

std::shared_ptr<CharacterDataTarnwick> Seeker(const std::string& name) {
    auto c = std::make_shared<CharacterDataTarnwick>();
    c->DisplayName = name;
    return c;
}

// A small catalog behind the asset registry: 2 weapons (one for bots), 1 booster,
// 2 seekers, hats h1..h5, skins s01..s04 (s01 the default), pet p1, 20 levels.
class DataManagerTest : public testing_support::WorldTest {
protected:
    // The registered paths are full, while the store is given short names such as "Hats" and "A";
    // it has to join them with their folder to find the assets. The fixture keeps its own pointers
    // so that tests can compare with the very objects registered.
    void SetUp() override {
        hats = List(InventoryType::Hat, {"h1", "h2", "h3", "h4", "h5"});
        skins = List(InventoryType::Skin, {"s01", "s02", "s03", "s04"});
        pets = List(InventoryType::Pet, {"p1"});
        engine::Resources::Register<ListShopDataTarnwick>("Data/Hats", hats);
        engine::Resources::Register<ListShopDataTarnwick>("Data/Skins", skins);
        engine::Resources::Register<ListShopDataTarnwick>("Data/Pets", pets);
        engine::Resources::Register<CharacterDataTarnwick>("Data/ModelData/Ghost/A", Seeker("A"));
        engine::Resources::Register<CharacterDataTarnwick>("Data/ModelData/Ghost/B", Seeker("B"));
    }

    // The store as the main scene makes it; Start (and the loading) runs on the next frame.
    DataManagerTarnwick* MakeStore(bool isHack = false) {
        auto* store = world.NewObject("DataManager")->AddComponent<DataManagerTarnwick>();
        store->isHack = isHack;
        store->defaultSkin = std::static_pointer_cast<SkinDataTarnwick>(skins->datas[0]);
        store->defaultCoin = 150;
        store->shopDatasResourcesName = {"Hats", "Skins", "Pets"};
        store->listGhostModelDataResourcesName = {"A", "B"};
        store->listWeaponData = std::make_shared<ListWeaponDataTarnwick>();
        store->listWeaponData->listWeapon = {Weapon("Pan", false), Weapon("Pistol", true)};
        store->listBoosterData = std::make_shared<ListBoosterDataTarnwick>();
        store->listBoosterData->listBooster = {std::make_shared<BoosterDataTarnwick>()};
        store->levelDatas = std::make_shared<ListLevelDataTarnwick>();
        for (int i = 0; i < 20; ++i) {
            LevelDataVelmora level;
            // Enemy counts run from 1 to 20 over the indices 0 to 19, so the highest valid level
            // is 19.
            level.NumOfEnemy = i + 1;
            store->levelDatas->Datas.push_back(level);
        }
        return store;
    }
    DataManagerTarnwick* LoadedStore(bool isHack = false) {
        auto* store = MakeStore(isHack);
        // Twelve frames leave room for the five assets, two seekers and three lists, which load
        // over several frames. EXPECT is used because ASSERT cannot return from a function with a
        // result.
        world.Step(12);
        EXPECT_TRUE(store->IsDataLoaded);
        return store;
    }
    // Writes the unlock flag straight into the prefs under the item's key, whereas UnLockSkin
    // would also select the item. The numbers are positions in the list, so Own(skins, {2}) makes
    // s03 owned.
    void Own(const std::shared_ptr<ListShopDataTarnwick>& list, std::initializer_list<int> indices) {
        for (int i : indices)
            FerroExtension::Common::PlayerPrefsExtension::SetBool(
                DataManagerTarnwick::ItemKey(Keys::IS_UNLOCK_SKIN, *list->datas[static_cast<std::size_t>(i)]), true);
    }

    std::shared_ptr<ListShopDataTarnwick> hats, skins, pets;
};

TEST_F(DataManagerTest, FirstRunGivesDefaultsOwnsAndWearsTheDefaultSkinAndLoadsInOrder) {
    auto* store = MakeStore();
    EXPECT_FALSE(store->IsDataLoaded);
    world.Step();
    EXPECT_FALSE(store->IsDataLoaded) << "assets load in later frames";
    world.Step(12);
    ASSERT_TRUE(store->IsDataLoaded);

    EXPECT_EQ(store->Coin(), 150);
    EXPECT_EQ(store->Key(), 0);
    EXPECT_EQ(store->CurrentLevel(), 0);
    EXPECT_EQ(store->MoveSpeedLevel(), 0);
    EXPECT_EQ(store->AttackSpeedLevel(), 0);
    EXPECT_EQ(store->SpinCount(), 0);
    EXPECT_TRUE(store->CanVibrate());
    // The key is the prefix, the kind and the id run together: IS_UNLOCK_SKIN + Skin + s01.
    EXPECT_EQ(PlayerPrefs::GetInt("IS_UNLOCK_SKINSkins01", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetString("SELECTED_SKINSkin", ""), "s01");
    EXPECT_EQ(store->curSkin, skins->datas[0]);
    EXPECT_EQ(store->CurrentInventory(InventoryType::Skin), skins->datas[0]);

    ASSERT_EQ(store->ghostCharacterDatas.size(), 2u);
    EXPECT_EQ(store->ghostCharacterDatas[0]->DisplayName, "A");
    EXPECT_EQ(store->ghostCharacterDatas[1]->DisplayName, "B");
    ASSERT_EQ(store->shopDatas.size(), 3u);
    EXPECT_EQ(store->shopDatas[0], hats);
    EXPECT_EQ(store->shopDatas[2], pets);
}

TEST_F(DataManagerTest, AMissingAssetIsLoggedAndSkippedAndLoadingStillFinishes) {
    auto* store = MakeStore();
    store->listGhostModelDataResourcesName = {"A", "Nope", "B"};
    world.Step(12);
    EXPECT_TRUE(store->IsDataLoaded);
    EXPECT_EQ(store->ghostCharacterDatas.size(), 2u);
    EXPECT_TRUE(world.log().Contains("Data/ModelData/Ghost/Nope"));
}

TEST_F(DataManagerTest, ItemKeysAreBuiltFromInventoryTypeNames) {
    auto* store = LoadedStore();
    store->Equip(hats->datas[1], true);
    EXPECT_EQ(PlayerPrefs::GetString("SELECTED_SKINHat", ""), "h2");
    // Unlocking writes two keys, the ownership flag and the selection for its kind. The single
    // watch below is one of the two that skin needs, and it moves the counter to 1.
    store->UnLockSkin(pets->datas[0]);
    EXPECT_EQ(PlayerPrefs::GetInt("IS_UNLOCK_SKINPetp1", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetString("SELECTED_SKINPet", ""), "p1");
    store->WatchSkin(skins->datas[2]);
    EXPECT_EQ(PlayerPrefs::GetInt("NUM_WATCH_SKINSkins03", 0), 1);
}

TEST_F(DataManagerTest, CurrentLevelIsClampedToTheLevelTable) {
    auto* store = LoadedStore();
    // Twenty levels give valid indices 0 to 19: 50 is stored as 19, -3 as 0, and values inside
    // pass unchanged.
    const struct {
        int set, stored;
    } cases[] = {{50, 19}, {19, 19}, {5, 5}, {0, 0}, {-3, 0}};
    for (const auto& c : cases) {
        store->SetCurrentLevel(c.set);
        EXPECT_EQ(store->CurrentLevel(), c.stored) << "set " << c.set;
        EXPECT_EQ(store->CurrentLevelData(), &store->levelDatas->Datas[static_cast<std::size_t>(c.stored)]);
    }
    // A counter stored by an older, longer table still reads a level.
    PlayerPrefs::SetInt(Keys::CURRENT_LEVEL, 40);
    // The direct write bypasses the clamp in SetCurrentLevel, so the read has to limit the index
    // itself: 40 ends at 19, the last entry.
    EXPECT_EQ(store->CurrentLevelData(), &store->levelDatas->Datas.back());
}

TEST_F(DataManagerTest, SpinCountIsClampedAndTheEventCarriesTheStoredValue) {
    auto* store = LoadedStore();
    std::vector<int> raised;
    store->OnSpinCountChange.Add([&](int v) { raised.push_back(v); });
    // 25 is above the limit of 20. The handler must receive 20, the value written, and not the
    // number passed in.
    store->SetSpinCount(25);
    store->SetSpinCount(7);
    EXPECT_EQ(store->SpinCount(), 7);
    EXPECT_EQ(raised, (std::vector<int>{20, 7}));
    EXPECT_EQ(PlayerPrefs::GetInt("SPIN_COUNT", -1), 7);
}

TEST_F(DataManagerTest, ValueSettersStoreThenRaiseTheirEvent) {
    auto* store = LoadedStore();
    struct Case {
        const char* key;
        engine::Event<>& event;
        void (DataManagerTarnwick::*set)(int);
        int (DataManagerTarnwick::*get)() const;
    };
    const Case cases[] = {
        {"Coin", store->OnCoinChange, &DataManagerTarnwick::SetCoin, &DataManagerTarnwick::Coin},
        {"Key", store->OnKeyChange, &DataManagerTarnwick::SetKey, &DataManagerTarnwick::Key},
        {"MoveSpeedLevel", store->OnMoveSpeedLevelChange, &DataManagerTarnwick::SetMoveSpeedLevel,
         &DataManagerTarnwick::MoveSpeedLevel},
        {"AttackSpeedLevel", store->OnAttackSpeedLevelChange, &DataManagerTarnwick::SetAttackSpeedLevel,
         &DataManagerTarnwick::AttackSpeedLevel},
    };
    for (const auto& c : cases) {
        // Starts at -1 so that a handler that did not run is told apart. Raised before the write,
        // the coin event would show 150 instead of 7.
        int seenInHandler = -1;
        // The handler refers to a local of this iteration and stays on the event, so an event must
        // not be raised again in a later round.
        c.event.Add([&] { seenInHandler = (store->*c.get)(); });
        (store->*c.set)(7);
        EXPECT_EQ(seenInHandler, 7) << c.key << ": the handler must see the stored value";
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 7) << c.key;
    }
}

// Every stored value lives under its own key text; a renamed key loses the
// progress saved under the old one.
TEST_F(DataManagerTest, PlainValuesLiveUnderTheirKeyTexts) {
    auto* store = LoadedStore();
    struct Case {
        const char* key;
        std::function<void()> write;  // stores 7 (or "r7", or false)
        std::function<bool()> storedUnderKey;
    };
    // The reads use -1 or an empty text as fallback, so a missing key is not taken for a stored
    // value; this counts for CAN_VIBRATE, where false is stored as 0. The 7 also lies inside the
    // level range, so the clamp leaves it alone.
    const Case cases[] = {
        {"SKIN_REWARD_PROGRESS", [&] { store->SetSkinRewardProgress(7); },
         [] { return PlayerPrefs::GetInt("SKIN_REWARD_PROGRESS", -1) == 7; }},
        {"CURRENT_LEVEL", [&] { store->SetCurrentLevel(7); }, [] { return PlayerPrefs::GetInt("CURRENT_LEVEL", -1) == 7; }},
        {"CURRENT_REWARD_SKIN_ID", [&] { store->SetCurrentRewardSkinID("r7"); },
         [] { return PlayerPrefs::GetString("CURRENT_REWARD_SKIN_ID", "") == "r7"; }},
        {"CAN_VIBRATE", [&] { store->SetCanVibrate(false); }, [] { return PlayerPrefs::GetInt("CAN_VIBRATE", -1) == 0; }},
    };
    for (const auto& c : cases) {
        c.write();
        EXPECT_TRUE(c.storedUnderKey()) << c.key;
    }
    EXPECT_EQ(store->SkinRewardProgress(), 7);
}

TEST_F(DataManagerTest, WatchingUnlocksAndEquipsAtTheCount) {
    auto* store = LoadedStore();
    auto hat = hats->datas[2];
    hat->NumWatch = 3;
    int changes = 0;
    store->OnChangeSkin.Add([&] { ++changes; });
    store->WatchSkin(hat);
    store->WatchSkin(hat);
    EXPECT_EQ(hat->NumWatched(), 2);
    EXPECT_FALSE(hat->IsUnlocked());
    // Two of three watches only count. The third unlocks, equips and raises the change event a
    // single time.
    EXPECT_EQ(changes, 0);
    store->WatchSkin(hat);
    EXPECT_TRUE(hat->IsUnlocked());
    EXPECT_TRUE(hat->IsSelected());
    EXPECT_EQ(store->curSkin, hat);
    EXPECT_EQ(changes, 1);
}

TEST_F(DataManagerTest, AWatchCountAtTheLargestStoredIntStaysThereAndUnlocks) {
    auto* store = LoadedStore();
    auto hat = hats->datas[2];
    hat->NumWatch = 3;
    engine::PlayerPrefs::SetInt(DataManagerTarnwick::ItemKey(Keys::NUM_WATCH_SKIN, *hat),
                                std::numeric_limits<int>::max());
    // Adding one to the largest int would overflow, so the count has to stay where it is, and
    // being far above 3 it unlocks the hat.
    store->WatchSkin(hat);
    EXPECT_EQ(hat->NumWatched(), std::numeric_limits<int>::max());
    EXPECT_TRUE(hat->IsUnlocked());
}

TEST_F(DataManagerTest, RecordPropertiesReadTheStoreEachTime) {
    auto* store = LoadedStore();
    auto skin = skins->datas[1];
    EXPECT_FALSE(skin->IsUnlocked());
    // Written past the store with literal keys: a record that cached its state would still answer
    // with the values from before.
    PlayerPrefs::SetInt("IS_UNLOCK_SKINSkins02", 1);
    PlayerPrefs::SetInt("NUM_WATCH_SKINSkins02", 4);
    PlayerPrefs::SetString("SELECTED_SKINSkin", "s02");
    EXPECT_TRUE(skin->IsUnlocked());
    EXPECT_EQ(skin->NumWatched(), 4);
    EXPECT_TRUE(skin->IsSelected());
    EXPECT_FALSE(skins->datas[0]->IsSelected());
    (void)store;
}

TEST_F(DataManagerTest, TryingOnIsUndoneByResetCurrentSkin) {
    auto* store = LoadedStore();
    // With false as the second argument s04 shows as selected, but only until ResetCurrentSkin
    // brings back s01, the skin worn before.
    store->Equip(skins->datas[3], false);
    EXPECT_EQ(store->SelectedEquipmentID(InventoryType::Skin), "s04");
    store->ResetCurrentSkin();
    EXPECT_EQ(store->SelectedEquipmentID(InventoryType::Skin), "s01");
}

TEST_F(DataManagerTest, UnsetKindsDefaultToTheDefaultSkinIdAndSoWearNothing) {
    auto* store = LoadedStore();
    // No hat id is stored, so the default skin's id s01 is returned. It names no entry in the Hats
    // list, hence the null from CurrentInventory. GetDefaultSkinID answers differently, with an
    // empty id for hats.
    EXPECT_EQ(store->SelectedEquipmentID(InventoryType::Hat), "s01");
    EXPECT_EQ(store->CurrentInventory(InventoryType::Hat), nullptr);
    EXPECT_EQ(store->GetDefaultSkinID(InventoryType::Skin), "s01");
    EXPECT_EQ(store->GetDefaultSkinID(InventoryType::Hat), "");
}

TEST_F(DataManagerTest, HackUnlocksEverythingWithoutStoringAndRaisesDefaultCoins) {
    bool adsTurnedOff = false;
    auto* store = MakeStore(true);
    store->TurnOffAds = [&] { adsTurnedOff = true; };
    world.Step(12);
    ASSERT_TRUE(store->IsDataLoaded);
    EXPECT_TRUE(adsTurnedOff);
    EXPECT_EQ(store->Coin(), 99999);
    for (const auto& list : store->shopDatas)
        for (const auto& item : list->datas) {
            // Ownership under isHack is answered without a key being written, so nothing is left
            // in the prefs as owned; even s01 has no flag. With nothing locked, the draw below
            // finds no item.
            EXPECT_TRUE(store->IsUnLockSkin(*item)) << item->ID;
            EXPECT_FALSE(PlayerPrefs::HasKey(DataManagerTarnwick::ItemKey(Keys::IS_UNLOCK_SKIN, *item))) << item->ID;
        }
    EXPECT_EQ(store->GetRandomSkinLockedAll(), nullptr);
}

TEST_F(DataManagerTest, BestPrizeNeedsThreeLockedItemsAndSkipsTheFirstTwo) {
    auto* store = LoadedStore();
    // s01 is owned: exactly two skins are locked, so a Skin draw gives nothing.
    Own(skins, {2});
    // Hats: h1, h3, h4, h5 locked (h2 owned) -> only h4 or h5 may come.
    Own(hats, {1});
    store->SetCurrentRewardSkinID("before");
    int none = 0;
    std::set<std::string> drawn;
    // Many draws make the bounds reliable. With 85 in 100 going to skins, about 340 of 400 give
    // nothing there, and a draw landing on the pets would give nothing either, since p1 is a
    // single locked item. The bounds leave between 11 and 99 draws that yield a hat.
    for (int i = 0; i < 400; ++i) {
        if (auto prize = store->GetRandomBestPrizeLocked()) {
            drawn.insert(prize->ID);
        } else {
            ++none;
        }
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"h4", "h5"}));
    EXPECT_GT(none, 300) << "85 in 100 draws take the skins";
    EXPECT_LT(none, 390);
}

TEST_F(DataManagerTest, BestPrizeDrawLeavesTheWinScreensRewardTargetAndProgress) {
    auto* store = LoadedStore();
    store->SetCurrentRewardSkinID("s02");
    store->SetSkinRewardProgress(1);
    int drawn = 0;
    // Adding the comparison counts the draws that gave an item; without at least one, the
    // unchanged reward id below would prove nothing.
    for (int i = 0; i < 50; ++i) drawn += store->GetRandomBestPrizeLocked() != nullptr;
    ASSERT_GT(drawn, 0);
    EXPECT_EQ(store->CurrentRewardSkinID(), "s02");
    EXPECT_EQ(store->CurrentSkinRewardData(), skins->datas[1]);
    EXPECT_EQ(store->SkinRewardProgress(), 1);
}

TEST_F(DataManagerTest, LockedDrawsGiveOnlyLockedItemsOrNothing) {
    auto* store = LoadedStore();
    Own(skins, {1, 2});
    for (int i = 0; i < 50; ++i) {
        auto skin = store->GetRandomSkinLocked();
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(skin->ID, "s04");
        // This draw stores its result as the reward target, unlike the best prize draw, which must
        // leave it alone.
        EXPECT_EQ(store->CurrentRewardSkinID(), "s04");
        EXPECT_EQ(store->CurrentSkinRewardData(), skins->datas[3]);
    }
    Own(skins, {3});
    EXPECT_EQ(store->GetRandomSkinLocked(), nullptr);
    EXPECT_EQ(store->CurrentRewardSkinID(), "s04") << "nothing drawn leaves the stored id";

    std::set<InventoryType> kinds;
    // Every skin is owned by now, so only the hats and p1 remain; 200 draws give both kinds ample
    // chance to turn up.
    for (int i = 0; i < 200; ++i) {
        auto item = store->GetRandomSkinLockedAll();
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->IsUnlocked());
        kinds.insert(item->Type);
    }
    EXPECT_EQ(kinds, (std::set<InventoryType>{InventoryType::Hat, InventoryType::Pet}));
}

TEST_F(DataManagerTest, CurrentSkinRewardDataFindsTheIdInAnyList) {
    auto* store = LoadedStore();
    EXPECT_EQ(store->CurrentSkinRewardData(), nullptr);
    // p1 is in the third list, so the search has to reach beyond hats and skins. An id in no list
    // gives null, as does having none stored.
    store->SetCurrentRewardSkinID("p1");
    EXPECT_EQ(store->CurrentSkinRewardData(), pets->datas[0]);
    store->SetCurrentRewardSkinID("gone");
    EXPECT_EQ(store->CurrentSkinRewardData(), nullptr);
}

TEST_F(DataManagerTest, RandomDrawsRespectBotsAndAnswerNothingWhenEmptyOrOutOfRange) {
    auto* store = LoadedStore();
    std::set<std::string> forBots, forAll;
    for (int i = 0; i < 100; ++i) {
        forBots.insert(store->GetRandomWeaponData(true)->DisplayName);
        forAll.insert(store->GetRandomWeaponData(false)->DisplayName);
    }
    EXPECT_EQ(forBots, (std::set<std::string>{"Pistol"}));
    EXPECT_EQ(forAll, (std::set<std::string>{"Pan", "Pistol"}));
    EXPECT_EQ(store->GetWeaponData(1)->DisplayName, "Pistol");
    EXPECT_EQ(store->GetWeaponData(2), nullptr);
    EXPECT_EQ(store->GetWeaponData(-1), nullptr);
    EXPECT_EQ(store->GetSeekerCharacterData(2), nullptr);
    EXPECT_NE(store->GetRandomHatData(), nullptr);
    EXPECT_EQ(store->GetRandomPetData(), pets->datas[0]);

    // The weapon list keeps both entries; clearing the flag empties just the set a bot may draw
    // from, which is a different situation from the cleared lists below.
    store->listWeaponData->listWeapon[1]->BotCanUse = false;
    store->listBoosterData->listBooster.clear();
    store->ghostCharacterDatas.clear();
    store->shopDatas.clear();
    EXPECT_EQ(store->GetRandomWeaponData(true), nullptr);
    EXPECT_EQ(store->GetRandomBoosterData(), nullptr);
    EXPECT_EQ(store->GetRandomSeekerCharacterData(), nullptr);
    EXPECT_EQ(store->GetRandomSkinData(), nullptr);
    EXPECT_EQ(store->CurrentInventory(InventoryType::Skin), nullptr);
}

TEST_F(DataManagerTest, InterstitialsNeedLevelThreeAndAnAdService) {
    auto* store = LoadedStore();
    store->SetCurrentLevel(3);
    EXPECT_FALSE(store->CanShowFull()) << "no ad service";
    // Both conditions are needed: with the level at 3 the missing service refuses, and with the
    // service present level 2 does.
    store->AdServiceExists = [] { return true; };
    EXPECT_TRUE(store->CanShowFull());
    store->SetCurrentLevel(2);
    EXPECT_FALSE(store->CanShowFull());
}

TEST(FreeSpinTime, SecondsLeftUse32BitArithmetic) {
    const DateTime base = DateTime::FromCivil(2024, 3, 1, 12, 0, 0, FerroExtension::Common::DateTimeKind::Local);
    auto plus = [&](double seconds) {
        DateTime d = base;
        // A tick is 100 ns, so 1.5 seconds become 15,000,000 ticks.
        d.ticks += FerroExtension::Common::Ticks(static_cast<std::int64_t>(seconds * 1e7));
        return d;
    };
    // The result is 7200 less the whole seconds elapsed. 1.5 s counts as 1 and gives 7199, -0.5 s
    // as 0 and gives 7200. An hour in the future would give 10800 if it were not taken as now. For
    // an unset date the elapsed time exceeds an int and is held at INT_MAX, and 7200 - INT_MAX
    // still fits in 32 bits.
    const struct {
        const char* label;
        DateTime last, now;
        int left;
    } cases[] = {
        {"just spun", base, base, 7200},
        {"1.5 s later truncates", base, plus(1.5), 7199},
        {"half a second before truncates toward zero", plus(0.5), base, 7200},
        {"an hour in the future counts as now", plus(3600), base, 7200},
        {"exactly due", base, plus(7200), 0},
        {"long overdue", base, plus(10000), -2800},
        {"never spun: the elapsed seconds clamp to INT_MAX", DateTime{}, base, 7200 - INT_MAX},
        // A stored date far in the future counts as now: no free spin, and never more than the delay.
        {"far-future date counts as now", DateTime::FromCivil(9999, 1, 1), base, 7200},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataManagerTarnwick::SecondsUntilFreeSpin(c.last, c.now), c.left) << c.label;
}

TEST_F(DataManagerTest, TimeSpinLeftWithoutAndAfterAFreeSpin) {
    auto* store = LoadedStore();
    EXPECT_EQ(store->TimeSpineFree(), DateTime{});
    // The unset date gives 7200 - 2147483647 = -2147476447, which is below the limit tested.
    EXPECT_LT(store->TimeSpinLeft(), -2'000'000'000) << "no stored time: a free spin is ready";
    store->SetTimeSpineFree(DateTime::Now());
    EXPECT_NE(PlayerPrefs::GetString("FREE_SPIN_TIME_KEY", ""), "");
    // The clock may pass a second between storing and reading, hence the allowance of one second.
    EXPECT_GE(store->TimeSpinLeft(), 7199);
    EXPECT_LE(store->TimeSpinLeft(), 7200);
}

}  // namespace
