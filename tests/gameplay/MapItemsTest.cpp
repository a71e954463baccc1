// Item points of a shipped level: the one key, and the remake 60 s after a pick-up.
#include "game/BoxTarnwick.h"
#include "game/CollectableItemTarnwick.h"
#include "game/CollectableWeaponTarnwick.h"
#include "game/ItemsSpawnTarnwick.h"
#include "game/KeyTarnwick.h"
#include "tests/gameplay/GameWorldFixture.h"

namespace gameplay_test {
namespace {

class MapItemsTest : public GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        LoadLevelRecord(2);
        ASSERT_FALSE(Map()->itemAvailablePositions.empty());
        ASSERT_FALSE(Map()->weaponAvailablePositions.empty());
    }
};

TEST_F(MapItemsTest, TheKeyLiesOnABoosterPointAboutHalfTheTime) {
    int onBooster = 0, onWeapon = 0;
    for (int game = 0; game < 200; ++game) {
        Map()->CreateItem(true);
        for (ItemsSpawnTarnwick* p : Map()->itemAvailablePositions)
            if (dynamic_cast<KeyTarnwick*>(p->item)) ++onBooster;
        for (ItemsSpawnTarnwick* p : Map()->weaponAvailablePositions)
            if (dynamic_cast<KeyTarnwick*>(p->item)) ++onWeapon;
        GamePlayControllerTarnwick::OnRecyleItems.Invoke();
    }
    EXPECT_EQ(onBooster + onWeapon, 200) << "exactly one key per game";
    EXPECT_GT(onBooster, 70);
    EXPECT_GT(onWeapon, 70);
}

TEST_F(MapItemsTest, TakingTheKeyFromAWeaponPointMakesAWeaponThere60sLater) {
    ItemsSpawnTarnwick* point = Map()->weaponAvailablePositions.front();
    point->SpawnKey(Map()->keyPrefab, ItemsSpawnTarnwick::ItemType::Weapon);
    CollectableItemTarnwick* key = point->item;
    ASSERT_NE(dynamic_cast<KeyTarnwick*>(key), nullptr);
    key->OnCollect();  // what the pick-up tells its point when collected
    key->Recyle();
    world.Advance(59.5);
    EXPECT_EQ(point->item, key);
    world.Advance(0.6);
    ASSERT_NE(point->item, key);
    EXPECT_NE(dynamic_cast<CollectableWeaponTarnwick*>(point->item), nullptr);
    EXPECT_EQ(point->curItemType, ItemsSpawnTarnwick::ItemType::Weapon);
}

// A pick-up outlives its spawn point when the point's level goes first: taken afterwards, it must not
// reach back into the point (it used to, a use after free in long autoplay runs).
TEST_F(MapItemsTest, APickUpWhosePointIsGoneIsTakenSafelyAndRemakesNothing) {
    Map()->CreateItem(true);
    ItemsSpawnTarnwick* point = Map()->weaponAvailablePositions.front();
    CollectableItemTarnwick* item = point->item;
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->OnCollect);
    engine::DestroyImmediate(point->gameObject());
    world.Step(1);
    item->OnCollect();  // what taking it does, after the hit effect
    world.Advance(61.0);
    EXPECT_TRUE(item->IsAvailable()) << "nothing touched the pick-up";
}

TEST_F(MapItemsTest, PendingRemakesEndWithTheLevel) {
    ItemsSpawnTarnwick* point = Map()->itemAvailablePositions.front();
    point->SpawnRandomBooster();
    point->OnItemCollect();
    Game()->LoadLevel();  // the same level again: this point's scene unloads
    ASSERT_TRUE(StepUntil([] { return Map() != nullptr; }, 600));
    world.Step(3);
    EXPECT_NO_FATAL_FAILURE(world.Advance(61.0));
    EXPECT_FALSE(world.log().Contains("ItemsSpawnTarnwick"));
}

}  // namespace
}  // namespace gameplay_test

namespace gameplay_test {
namespace {

// Boxes broken on a fresh main scene, before any game has spawned a weapon pick-up: the drop's template
// must come from the registry, not from what the pool happens to have spawned already.
class FreshSessionBoxesTest : public GameWorldTest {};

TEST_F(FreshSessionBoxesTest, BoxesDropWeaponsAtTheirRateBeforeAnyGame) {
    constexpr int kBoxes = 200;
    for (int i = 0; i < kBoxes; ++i) {
        auto* box = world.NewObject("Box")->AddComponent<BoxTarnwick>();
        box->transform().SetPosition({static_cast<float>(i % 20) * 3.0f, 0, 40.0f + static_cast<float>(i / 20) * 3.0f});
        box->BeAttacked(nullptr, 1.0f, AttackTypeTarnix::Kill);
    }
    int drops = 0;
    for (engine::Transform* child : Game()->transform().children())
        if (auto* w = child->gameObject()->GetComponent<CollectableWeaponTarnwick>(); w && w->IsAvailable()) {
            ++drops;
            EXPECT_NE(w->currentData, nullptr);
        }
    // 69 chances in 100 per box: 138 expected, five standard deviations (33) either side.
    EXPECT_GT(drops, 105);
    EXPECT_LT(drops, 171);
}

}  // namespace
}  // namespace gameplay_test
