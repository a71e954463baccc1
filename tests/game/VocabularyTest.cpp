/*
 * Pins the game's shared names and numbers: enumeration texts and values, key strings, layer
 * masks, constants, tags and GUI names. The expected values are written out as literals, so
 * renaming or reordering an enumerator fails here before it can break a stored key. The tests need
 * no world and share no state; the one on bad layers captures the debug log while it runs.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Debug.h"
#include "game/vocabulary/CharacterAnimationKey.h"
#include "game/vocabulary/ConstantsTarnwick.h"
#include "game/vocabulary/EnumsTarnwick.h"
#include "game/vocabulary/GUINamesTarnwick.h"
#include "game/vocabulary/LayerConstantsTarnwick.h"
#include "game/vocabulary/TagNamesTarnwick.h"

// The names are part of stored keys and event names: pin every one.
TEST(VocabularyTest, EnumerationNamesAndValues) {
    EXPECT_EQ(ToString(Team::Seeker), "Seeker");
    EXPECT_EQ(ToString(Team::Hider), "Hider");
    // The numeric checks catch a reordering that the name checks would miss, because a name moves
    // along with its enumerator.
    EXPECT_EQ(static_cast<int>(Team::Hider), 1);
    EXPECT_EQ(ToString(InventoryType::Hat), "Hat");
    EXPECT_EQ(ToString(InventoryType::Skin), "Skin");
    EXPECT_EQ(ToString(InventoryType::Pet), "Pet");
    EXPECT_EQ(static_cast<int>(InventoryType::Pet), 2);
    EXPECT_EQ(ToString(CharacterAnimState::BlindFold), "BlindFold");
    EXPECT_EQ(static_cast<int>(CharacterAnimState::Win), 6);
    EXPECT_EQ(ToString(AttackTypeTarnix::KnockBack), "KnockBack");
    EXPECT_EQ(ToString(SettingType::AllSound), "AllSound");
    EXPECT_EQ(static_cast<int>(SettingType::AllSound), 3);
    EXPECT_EQ(ToString(RewardTypeTarnwick::Coin), "Coin");
    EXPECT_EQ(ToString(UnlockType::Reward), "Reward");
    EXPECT_EQ(ToString(BoosterType::Invisible), "Invisible");
    EXPECT_EQ(ToString(ItemType::Weapon), "Weapon");
    EXPECT_EQ(ToString(CheckType::Z), "Z");
    EXPECT_EQ(ToString(PetState::Run), "Run");
    EXPECT_EQ(ToString(TouchType::Right), "Right");
    // The count goes with Win being 6: values run from 0 to 6 without a gap, which the round-trip
    // loop below relies on.
    EXPECT_EQ(EnumCount<CharacterAnimState>(), 7);
}

TEST(VocabularyTest, KeysAndEventNamesBuiltFromNames) {
    EXPECT_EQ("scan_" + ToString(Team::Hider), "scan_Hider");
    // The type name is joined to the item name with no separator, so Skin and Skins01 give
    // SkinSkins01. Adding one would change the key.
    EXPECT_EQ("IS_UNLOCK_" + ToString(InventoryType::Skin) + "Skins01", "IS_UNLOCK_SkinSkins01");
    EXPECT_EQ("SELECTED_" + ToString(InventoryType::Skin) + ToString(InventoryType::Hat), "SELECTED_SkinHat");
}

TEST(VocabularyTest, NamesRoundTripAndOutOfRangeReadsAsNumber) {
    for (int i = 0; i < EnumCount<CharacterAnimState>(); ++i) {
        auto v = static_cast<CharacterAnimState>(i);
        EXPECT_EQ(EnumFromName<CharacterAnimState>(ToString(v)), v);
    }
    // A name that matches no enumerator gives an empty optional rather than a default value.
    EXPECT_EQ(EnumFromName<Team>("hider"), std::nullopt) << "names are case-sensitive";
    // A value without a name still yields text, its plain number, and this holds for negative
    // values as well.
    EXPECT_EQ(ToString(static_cast<Team>(7)), "7");
    EXPECT_EQ(ToString(static_cast<InventoryType>(-1)), "-1");
}

TEST(VocabularyTest, AttackMasksHoldTheOpponentObstaclesAndItems) {
    using L = LayerConstantsTarnwick;
    // Being constexpr, the mask must be computable at compile time, so MaskOf has to stay usable
    // in constant expressions.
    constexpr int seekerWeapon = L::MaskOf({L::OBSTACLE_LAYER, L::HIDER_LAYER, L::ITEM_LAYER});
    constexpr int hiderWeapon = L::MaskOf({L::OBSTACLE_LAYER, L::SEEKER_LAYER, L::ITEM_LAYER});
    // The sum is 256 + 64 + 512 = 832. Adding equals or-ing here only because the three bits
    // differ.
    EXPECT_EQ(seekerWeapon, (1 << 8) + (1 << 6) + (1 << 9));
    EXPECT_EQ(seekerWeapon & (1 << L::SEEKER_LAYER), 0) << "a seeker never hits a seeker";
    EXPECT_EQ(hiderWeapon & (1 << L::HIDER_LAYER), 0);
    EXPECT_EQ(L::ALWAY_ON_TOP_ENEMY, 10);
    EXPECT_EQ(L::ALWAY_ON_TOP_ALLY, 15);
}

TEST(VocabularyTest, AMaskLeavesOutALayerOutside0To31) {
    using L = LayerConstantsTarnwick;
    engine::Debug::Capture log;
    // One valid layer, then one just past each end of the range. Shifting a 32-bit int by 32 or by
    // -1 is undefined in C++, so such layers must be dropped before the shift.
    const int layers[] = {L::HIDER_LAYER, 32, -1};
    int mask = 0;
    for (int l : layers) mask |= L::MaskOf({L::OBSTACLE_LAYER, l});
    EXPECT_EQ(mask, (1 << L::OBSTACLE_LAYER) | (1 << L::HIDER_LAYER));
    // Two bad layers give two messages; the valid one logs nothing.
    EXPECT_EQ(log.Count("outside 0..31"), 2u);
}

TEST(VocabularyTest, ConstantsAndTexts) {
    EXPECT_EQ(ConstantsTarnwick::MAX_SPIN_COUNT, 20);
    EXPECT_EQ(ConstantsTarnwick::KEY_TO_OPEN_BOX, 3);
    EXPECT_EQ(ConstantsTarnwick::TIME_BLIND_FOLD, 5);
    EXPECT_EQ(ConstantsTarnwick::TIME_USE_ADD_BULLET_SKILL, -1);
    EXPECT_FLOAT_EQ(ConstantsTarnwick::TIME_SPAWN_NEW_ITEM, 60.0f);
    EXPECT_EQ(ConstantsTarnwick::TIME_DELAY_SPIN, 7200);
    EXPECT_FLOAT_EQ(ConstantsTarnwick::SEEKER_ROTATE_SPEED, 10.0f);
    EXPECT_FLOAT_EQ(ConstantsTarnwick::HIDER_ROTATE_SPEED, 7.0f);
    // Levels 0..9: 9 is the top, shown without "Lv."; 8 still reads "Lv." 9.
    EXPECT_EQ(ConstantsTarnwick::MAX_MOVE_SPEED_LEVEL - 1, 9);
    EXPECT_EQ(TagNamesTarnwick::Attackable, "Attackable");
    EXPECT_EQ(TagNamesTarnwick::Wall, "Wall");
    EXPECT_EQ(CharacterAnimationKey::StateType, "StateType");
    EXPECT_EQ(CharacterAnimationKey::OnChangeState, "OnChangeState");
    auto all = GUINamesTarnwick::All();
    // Stops the test on a wrong count, so front and back are not called on an empty list.
    ASSERT_EQ(all.size(), 15u);
    EXPECT_EQ(all.front(), "GamePlayGUI");
    EXPECT_EQ(all.back(), "MiniMapGUI");
    // A set drops duplicates, so equal sizes mean that no GUI name occurs twice.
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size());
}
