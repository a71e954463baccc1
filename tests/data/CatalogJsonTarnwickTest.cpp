/*
 * Feeds the catalog readers of CatalogJsonTarnwick JSON documents made in memory and checks what
 * comes back. One helper supplies a record that reads without issues, another wraps it in the list
 * document, and the bad cases alter that document, so a reported issue can be traced to the
 * change. A reader returns the parsed list, or null after adding entries with a path, a field and
 * a reason to the issues passed in. The spin reader also takes a lookup function, through which
 * slots find the shop item they award.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/CatalogJsonTarnwick.h"
#include "data/HatDataTarnwick.h"
#include "data/SkinDataTarnwick.h"

using nlohmann::json;

namespace {

json GoodWeapon() {
    return json::parse(R"({"DisplayName": "Pistol", "IsMeele": false, "BotCanUse": true,
        "ArmBulletStartPos": [0, 0.1, 0.4], "FullBulletStartPos": [0.2, 1.2, 0.6], "BulletSpeed": 40,
        "BulletNum": 12, "AttackRange": 14, "Damage": 2, "FireRate": 0.4, "ReloadTime": 1.5,
        "Avatar": "icon_pistol", "ItemPrefab": "WeaponPickupPistol", "TurnOnItemId": [1],
        "HandRunAnimator": "ArmsPistol", "FullBRunAnimator": "FullBodyPistol", "AttackClip": "gunshot"})");
}
// json::array is spelled out because a one-element brace list may be taken as a copy of weapon
// instead of an array holding it.
json Weapons(const json& weapon) { return {{"Kind", "ListWeaponDataTarnwick"}, {"listWeapon", json::array({weapon})}}; }

json GoodLevel() {
    return json::parse(R"({"SceneId": 2, "IsTutorial": true, "PlayerTeam": "Seeker", "NumOfAlly": 1,
        "NumOfEnemy": 3, "SeekerAttackAngle": 60, "SeekerRange": 8, "HiderRange": 7, "AllyOpenDoorChance": 0.25,
        "EnemyOpenDoorChance": 1, "MiniMapImage": "minimap_house", "MiniMapPos": [0, 0, 0],
        "MiniMapCamPos": [0, 30, 0], "MiniMapCamSize": 12})");
}
json Levels(const json& level) { return {{"Kind", "ListLevelDataTarnwick"}, {"Datas", json::array({level})}}; }

// The list has a Type of its own beside the item's; the case with a hat in a skin list relies on
// the two being compared.
json Skins(const json& item) { return {{"Kind", "ListShopDataTarnwick"}, {"Type", "Skin"}, {"datas", json::array({item})}}; }
json GoodSkin() {
    return json::parse(R"({"ID": "s02", "Type": "Skin", "UnlockType": "Unlock", "Price": 200, "NumWatch": 2,
        "Avatar": "icon_s02", "Texture": "tex_s02"})");
}

TEST(CatalogJson, GoodRecordsReadEveryField) {
    CatalogJsonTarnwick::Issues issues;
    auto weapons = CatalogJsonTarnwick::ReadWeaponList(Weapons(GoodWeapon()), "Data/Weapons.json", issues);
    auto levels = CatalogJsonTarnwick::ReadLevelList(Levels(GoodLevel()), "Data/Levels.json", issues);
    auto skins = CatalogJsonTarnwick::ReadShopList(Skins(GoodSkin()), "Data/Skins.json", issues);
    ASSERT_TRUE(issues.empty()) << issues.front().ToString();
    const auto& w = *weapons->listWeapon.at(0);
    EXPECT_EQ(w.DisplayName, "Pistol");
    EXPECT_FLOAT_EQ(w.FullBulletStartPos.y, 1.2f);
    EXPECT_EQ(w.BulletNum, 12);
    EXPECT_FLOAT_EQ(w.FireRate, 0.4f);
    EXPECT_EQ(w.TurnOnItemId, std::vector<int>{1});
    const auto& l = levels->Datas.at(0);
    EXPECT_EQ(l.SceneId, 2);
    EXPECT_EQ(l.PlayerTeam, Team::Seeker);
    EXPECT_FLOAT_EQ(l.AllyOpenDoorChance, 0.25f);
    EXPECT_FLOAT_EQ(l.MiniMapCamPos.y, 30.0f);
    // The list holds shop items by their base type, so the cast proves that Type "Skin" produced a
    // skin record with its Texture.
    auto skin = std::dynamic_pointer_cast<SkinDataTarnwick>(skins->datas.at(0));
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->Texture, "tex_s02");
    EXPECT_EQ(skin->UnlockType, UnlockType::Unlock);
}

// Each bad document is refused, and the issue names the file and the field.
TEST(CatalogJson, BadFieldsAreReportedByFileAndField) {
    auto weaponWith = [](const char* field, json value) {
        json w = GoodWeapon();
        // A null value stands for a field left out: weaponWith("Damage", nullptr) erases it, while
        // a misspelt name such as "Damge" is added beside the good fields.
        if (value.is_null()) w.erase(field); else w[field] = value;
        return Weapons(w);
    };
    auto levelWith = [](const char* field, json value) {
        json l = GoodLevel();
        l[field] = value;
        return Levels(l);
    };
    auto skinWith = [](const char* field, json value) {
        json s = GoodSkin();
        s[field] = value;
        return Skins(s);
    };
    using Read = std::function<bool(const json&, CatalogJsonTarnwick::Issues&)>;
    // Wraps a reader so that the table can hold the three kinds alike: !! turns the returned
    // pointer into true for a parsed list and false for a refusal. "f" is the path the issues must
    // carry.
    const Read weapons = [](const json& d, auto& is) { return !!CatalogJsonTarnwick::ReadWeaponList(d, "f", is); };
    const Read levels = [](const json& d, auto& is) { return !!CatalogJsonTarnwick::ReadLevelList(d, "f", is); };
    const Read shop = [](const json& d, auto& is) { return !!CatalogJsonTarnwick::ReadShopList(d, "f", is); };
    // Both entries carry the ID s02; the issue is expected on the second, datas[1], where the
    // repeat shows up.
    json twoSkins = Skins(GoodSkin());
    twoSkins["datas"].push_back(GoodSkin());
    json hatInSkins = Skins(GoodSkin());
    hatInSkins["datas"][0]["Type"] = "Hat";
    hatInSkins["datas"][0].erase("Texture");
    json wrongKind = Weapons(GoodWeapon());
    wrongKind["Kind"] = "ListBoosterDataTarnwick";
    json withKey = Levels(GoodLevel());
    // The reason must point to TARNWICK_SHEETS_API_KEY by name, and the check at the end of the
    // loop makes sure that the value itself stays out of it.
    withKey["apiKey"] = "AIza-not-a-real-key";

    // reason is only a fragment, so "outside" fits a range message whatever limits it prints;
    // field must match in full, index included.
    const struct {
        const char* label;
        Read read;
        json doc;
        std::string field;
        std::string reason;
    } cases[] = {
        {"missing", weapons, weaponWith("Damage", nullptr), "listWeapon[0].Damage", "missing"},
        {"mistyped", weapons, weaponWith("Damage", "lots"), "listWeapon[0].Damage", "must be a number"},
        {"zero fire rate", weapons, weaponWith("FireRate", 0), "listWeapon[0].FireRate", "outside"},
        {"ranged without bullets", weapons, weaponWith("BulletNum", 0), "listWeapon[0].BulletNum", "at least one"},
        {"bad vector", weapons, weaponWith("ArmBulletStartPos", json::array({1, 2})), "listWeapon[0].ArmBulletStartPos",
         "3 numbers"},
        {"unknown field", weapons, weaponWith("Damge", 3), "listWeapon[0].Damge", "unknown field"},
        {"empty name", weapons, weaponWith("ItemPrefab", ""), "listWeapon[0].ItemPrefab", "must not be empty"},
        {"wrong kind", weapons, wrongKind, "Kind", "expected \"ListWeaponDataTarnwick\""},
        {"not a value name", levels, levelWith("PlayerTeam", "Hunter"), "Datas[0].PlayerTeam", "must be \"Seeker\" or \"Hider\", got \"Hunter\""},
        {"chance above 1", levels, levelWith("EnemyOpenDoorChance", 1.5), "Datas[0].EnemyOpenDoorChance", "outside"},
        {"no enemy", levels, levelWith("NumOfEnemy", 0), "Datas[0].NumOfEnemy", "outside"},
        {"scene 0", levels, levelWith("SceneId", 0), "Datas[0].SceneId", "outside"},
        {"integer wanted", levels, levelWith("NumOfAlly", 1.5), "Datas[0].NumOfAlly", "must be an integer"},
        {"secret in content", levels, withKey, "apiKey", "TARNWICK_SHEETS_API_KEY"},
        {"shop item with no ad count", shop, skinWith("NumWatch", 0), "datas[0].NumWatch", "outside"},
        {"negative price", shop, skinWith("Price", -5), "datas[0].Price", "outside"},
        {"duplicate id", shop, twoSkins, "datas[1].ID", "used twice"},
        {"kind differs from list", shop, hatInSkins, "datas[0].Type", "in a list of Skin"},
    };
    for (const auto& c : cases) {
        CatalogJsonTarnwick::Issues issues;
        EXPECT_FALSE(c.read(c.doc, issues)) << c.label;
        bool found = false;
        // One match among the issues is enough, since a changed field may raise more than one.
        for (const auto& i : issues) found |= i.path == "f" && i.field == c.field && i.reason.find(c.reason) != std::string::npos;
        EXPECT_TRUE(found) << c.label << ": got " << (issues.empty() ? "no issue" : issues.front().ToString());
        for (const auto& i : issues) EXPECT_EQ(i.reason.find("AIza"), std::string::npos) << "a secret is never echoed";
    }
}

TEST(CatalogJson, SpinSlotsResolveTheirItemAndTheWheelMustBeDrawable) {
    auto skin = std::make_shared<SkinDataTarnwick>();
    skin->ID = "s12";
    auto hat = std::make_shared<HatDataTarnwick>();
    hat->ID = "h09";
    // The hat's Type matters in the case with only hats: those slots call themselves "Skin", yet
    // they must not count as a skin or a pet, so the slot's own text cannot decide it.
    hat->Type = InventoryType::Hat;
    // Plays the shop lookup. The return type is written out because the branches yield pointers to
    // different classes, and null means that the id is not in the list.
    auto find = [&](const std::string& list, const std::string& id) -> std::shared_ptr<ShopDataTarnwick> {
        if (list == "Hats" && id == "h09") return hat;
        return list == "Skins" && id == "s12" ? skin : nullptr;
    };
    auto wheel = [](json slots) { return json{{"Kind", "SpinRewardDataTarnwick"}, {"ListReward", slots}}; };
    const json coin = {{"Type", "Coin"}, {"Percent", 600}, {"value", 50}};
    const json item = {{"Type", "Skin"}, {"RewardData", {{"list", "Skins"}, {"ID", "s12"}}}, {"Percent", 0}, {"value", 300}};
    const json hatSlot = {{"Type", "Skin"}, {"RewardData", {{"list", "Hats"}, {"ID", "h09"}}}, {"Percent", 0}, {"value", 250}};
    json missing = item;
    missing["RewardData"]["ID"] = "s99";

    CatalogJsonTarnwick::Issues issues;
    // A mix that meets the three rules tested below: exactly six slots, a coin among them, and a
    // skin or pet among them.
    auto good = CatalogJsonTarnwick::ReadSpinRewards(wheel({coin, item, coin, coin, coin, coin}), "f", issues, find);
    ASSERT_NE(good, nullptr) << issues.front().ToString();
    // Compared as pointers: the slot must refer to the object the lookup returned, not to a copy.
    EXPECT_EQ(good->ListReward[1].RewardData, skin);
    EXPECT_EQ(good->ListReward[0].RewardData, nullptr);

    const struct {
        const char* label;
        json doc;
        std::string reason;
    } bad[] = {
        {"unknown item", wheel({coin, missing, coin, coin, coin, coin}), "no item \"s99\""},
        {"no coin slot", wheel({item, item, item, item, item, item}), "at least one Coin slot"},
        {"no item slot", wheel({coin, coin, coin, coin, coin, coin}), "skin or a pet"},
        {"only hats among the items", wheel({coin, hatSlot, coin, hatSlot, coin, coin}), "skin or a pet"},
        {"five slots", wheel({coin, item, coin, coin, coin}), "exactly 6 slots"},
        {"seven slots", wheel({coin, item, coin, coin, coin, coin, coin}), "exactly 6 slots"},
    };
    for (const auto& c : bad) {
        CatalogJsonTarnwick::Issues is;
        EXPECT_EQ(CatalogJsonTarnwick::ReadSpinRewards(c.doc, "f", is, find), nullptr) << c.label;
        ASSERT_FALSE(is.empty()) << c.label;
        // Only the first issue is examined here, so the expected reason must be the one reported
        // first. The assertion above keeps front() off an empty list.
        EXPECT_NE(is.front().reason.find(c.reason), std::string::npos) << c.label << ": " << is.front().ToString();
    }
}

}  // namespace
