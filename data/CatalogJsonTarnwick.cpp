/*
 * Turns parsed JSON documents into the game's data records and refuses a document with any problem
 * in it. Each public reader hands its field reads to one shared routine, which checks the kind,
 * runs them and then rejects unknown members. Problems are appended to a list owned by the caller,
 * and reading carries on past them, so one run can show several. Success is judged by whether that
 * list grew, which means a problem in a single nested item drops the whole record. Rules that need
 * other files, apart from the wheel's shop items, are left to the catalog check.
 */
#include "data/CatalogJsonTarnwick.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>

#include "data/HatDataTarnwick.h"
#include "data/JsonFieldReaderTarnwick.h"
#include "data/PetDataTarnwick.h"
#include "data/SkinDataTarnwick.h"

using nlohmann::json;
using Reader = JsonFieldReaderTarnwick;

namespace {
using Bounds = Reader::Bounds;
// These ceilings are plausibility limits that catch a slipped digit or a wrong unit; they are not
// balancing values.
constexpr double kMaxDistance = 1000.0;  // metres
constexpr double kMaxSeconds = 600.0;
constexpr double kMaxAmount = 1.0e6;     // health and damage
constexpr int kMaxCount = 1'000'000;
// Positions relative to a model or in the level: as far as any level reaches.
constexpr Bounds kPosition{-kMaxDistance, kMaxDistance};

// A wrong kind is reported but does not stop the reading, so the field problems of the same
// document are found too. Only a document that is not an object returns false, as it has no
// members to read.
bool CheckKind(Reader& r, const char* kind) {
    std::string given;
    r.String("Kind", given);
    if (!given.empty() && given != kind) r.Report("Kind", "is \"" + given + "\", expected \"" + kind + "\"");
    return r.IsObject();
}

// The document's checks shared by every record kind: "Kind", then `body`,
// then no unknown member; null when any of it found an issue.
template <class T, class Body>
std::shared_ptr<T> ReadDocument(const json& doc, const std::string& path, CatalogJsonTarnwick::Issues& issues,
                                const char* kind, Body&& body) {
    // The caller's list may already hold problems of other documents, so growth is measured
    // instead of emptiness: 3 before and 3 after is a success, 4 after gives null.
    const std::size_t before = issues.size();
    Reader r(doc, path, "", issues);
    if (!CheckKind(r, kind)) return nullptr;
    auto made = std::make_shared<T>();
    body(r, *made);
    // Has to follow the body: the reader is given no list of allowed names, so it can know them
    // only from the reads made before this call. A field read after it would be taken for unknown.
    r.RejectUnknown();
    return issues.size() == before ? made : nullptr;
}

// Creates the class that the item's own Type asks for, even where that differs from the list's, so
// the members read match the item. The mismatch is reported further down and makes the whole list
// fail.
std::shared_ptr<ShopDataTarnwick> ReadShopItem(Reader& r, InventoryType listType) {
    InventoryType type = listType;
    r.Enum("Type", type);
    std::shared_ptr<ShopDataTarnwick> item;
    switch (type) {
        case InventoryType::Hat:
            item = std::make_shared<HatDataTarnwick>();
            break;
        case InventoryType::Skin: {
            auto skin = std::make_shared<SkinDataTarnwick>();
            // The members of a single kind are read while the pointer still has its concrete type;
            // the shared ones follow the switch through the base class.
            r.String("Texture", skin->Texture);
            item = skin;
            break;
        }
        case InventoryType::Pet: {
            auto pet = std::make_shared<PetDataTarnwick>();
            r.String("Model", pet->Model);
            item = pet;
            break;
        }
    }
    item->Type = type;
    if (type != listType) r.Report("Type", "is " + ToString(type) + " in a list of " + ToString(listType));
    r.String("ID", item->ID);
    // Must be read before NumWatch, whose lower limit depends on it: 1 for an item with
    // UnlockType::Unlock, 0 for the others.
    r.Enum("UnlockType", item->UnlockType);
    r.Int("Price", item->Price, 0, kMaxCount);
    // An item sold in the shop offers the watch button, so it needs at least one ad.
    r.Int("NumWatch", item->NumWatch, item->UnlockType == UnlockType::Unlock ? 1 : 0, 1000);
    r.String("Avatar", item->Avatar);
    r.RejectUnknown();
    return item;
}

// Checks each value on its own. Whether SceneId has a scene and MiniMapImage a picture is decided
// by the catalog check, which knows the registries.
void ReadLevel(Reader& r, LevelDataVelmora& level) {
    r.Int("SceneId", level.SceneId, 1, 10000);
    r.Bool("IsTutorial", level.IsTutorial);
    r.Enum("PlayerTeam", level.PlayerTeam);
    r.Int("NumOfAlly", level.NumOfAlly, 0, 64);
    // With no enemy the game could never be won.
    r.Int("NumOfEnemy", level.NumOfEnemy, 1, 64);
    r.Float("SeekerAttackAngle", level.SeekerAttackAngle, {0.0, 360.0});
    r.Float("SeekerRange", level.SeekerRange, {0.0, kMaxDistance});
    r.Float("HiderRange", level.HiderRange, {0.0, kMaxDistance});
    // Chances are fractions from 0 to 1, so 25 % is written 0.25; a value of 25 is out of range.
    r.Float("AllyOpenDoorChance", level.AllyOpenDoorChance, {0.0, 1.0});
    r.Float("EnemyOpenDoorChance", level.EnemyOpenDoorChance, {0.0, 1.0});
    r.String("MiniMapImage", level.MiniMapImage);
    r.Vec3("MiniMapPos", level.MiniMapPos, kPosition);
    r.Vec3("MiniMapCamPos", level.MiniMapCamPos, kPosition);
    // The smallest size is 0.01 and not 0, since a camera view of no extent shows nothing.
    r.Float("MiniMapCamSize", level.MiniMapCamSize, {0.01, kMaxDistance});
    r.RejectUnknown();
}

// Works in two steps: limits that fit every weapon first, then stricter ones for ranged weapons. A
// melee weapon may therefore have 0 for its bullets, projectile speed and reload time.
void ReadWeapon(Reader& r, WeaponDataTarnwick& w) {
    r.String("DisplayName", w.DisplayName);
    r.Bool("IsMeele", w.IsMeele);
    r.Bool("BotCanUse", w.BotCanUse);
    r.Vec3("ArmBulletStartPos", w.ArmBulletStartPos, kPosition);
    r.Vec3("FullBulletStartPos", w.FullBulletStartPos, kPosition);
    r.Float("BulletSpeed", w.BulletSpeed, {0.0, kMaxDistance});
    r.Int("BulletNum", w.BulletNum, 0, 10000);
    r.Float("AttackRange", w.AttackRange, {0.01, kMaxDistance});
    r.Float("Damage", w.Damage, {0.0, kMaxAmount});
    // Seconds between shots: zero would let an attacker fire every physics step.
    r.Float("FireRate", w.FireRate, {0.01, kMaxSeconds});
    r.Float("ReloadTime", w.ReloadTime, {0.0, kMaxSeconds});
    r.String("Avatar", w.Avatar);
    r.String("ItemPrefab", w.ItemPrefab);
    r.IntList("TurnOnItemId", w.TurnOnItemId, 0, 255);
    r.String("HandRunAnimator", w.HandRunAnimator);
    r.String("FullBRunAnimator", w.FullBRunAnimator);
    r.String("AttackClip", w.AttackClip);
    r.RejectUnknown();
    // Needs the values read above. A ranged weapon with BulletNum 0 and BulletSpeed 0 passes the
    // general limits and gets two reports here, one for each field.
    if (!w.IsMeele) {
        if (w.BulletNum < 1) r.Report("BulletNum", "a ranged weapon needs at least one bullet");
        if (w.BulletSpeed <= 0.0f) r.Report("BulletSpeed", "a ranged weapon needs a projectile speed above 0");
        if (w.ReloadTime <= 0.0f) r.Report("ReloadTime", "a ranged weapon needs a reload time above 0");
    }
}

// {"list": "Skins", "ID": "s12"}: the item of the shop list asset "Data/Skins".
std::shared_ptr<ShopDataTarnwick> ReadItemReference(Reader& slot, const json& ref,
                                                    const CatalogJsonTarnwick::ShopItemFinder& findItem) {
    // The nested reader shares the slot's problem list and path, so a fault inside the reference
    // also counts against the wheel, under the slot's RewardData field.
    Reader at(ref, slot.path(), slot.FieldOf("RewardData"), slot.problems());
    std::string list, id;
    at.String("list", list);
    at.String("ID", id);
    at.RejectUnknown();
    // Without both names there is nothing to look up, so no "no item" problem is added for them.
    if (list.empty() || id.empty()) return nullptr;
    // An empty finder counts as finding nothing, so the reference is then reported as unresolved
    // and the wheel does not load.
    auto item = findItem ? findItem(list, id) : nullptr;
    if (!item) slot.Report("RewardData", "no item \"" + id + "\" in the shop list \"Data/" + list + "\"");
    return item;
}
}  // namespace

// Health, its player multiplier and the attack range start at 0.01, which rules out a character
// that begins with no health or no reach. Damage and healing may be 0.
std::shared_ptr<CharacterDataTarnwick> CatalogJsonTarnwick::ReadCharacter(const json& doc, const std::string& path,
                                                                          Issues& issues) {
    return ReadDocument<CharacterDataTarnwick>(doc, path, issues, "CharacterDataTarnwick", [](Reader& r, auto& c) {
        r.String("DisplayName", c.DisplayName);
        r.Bool("IsHuman", c.IsHuman);
        r.String("FullBodyAvatar", c.FullBodyAvatar);
        r.String("DefaultAvatar", c.DefaultAvatar);
        r.String("FullBodyPrefab", c.FullBodyPrefab);
        r.String("ArmPrefab", c.ArmPrefab);
        r.Float("HP", c.HP, {0.01, kMaxAmount});
        r.Float("PlayerHPMultiply", c.PlayerHPMultiply, {0.01, 1000.0});
        r.Float("BaseDamage", c.BaseDamage, {0.0, kMaxAmount});
        r.Float("BaseAttackRange", c.BaseAttackRange, {0.01, kMaxDistance});
        r.Float("HealNum", c.HealNum, {0.0, kMaxAmount});
        r.String("BaseAttackClip", c.BaseAttackClip);
        r.String("BaseMoveClip", c.BaseMoveClip);
        // The emptiness test after this read looks for the member as well, so that an absent list
        // is not described as an empty one.
        r.StringList("BaseDieClip", c.BaseDieClip);
        // One death sound is drawn per death: an empty list has nothing to draw.
        if (c.BaseDieClip.empty() && r.Find("BaseDieClip")) r.Report("BaseDieClip", "needs at least one sound");
    });
}

std::shared_ptr<ListShopDataTarnwick> CatalogJsonTarnwick::ReadShopList(const json& doc, const std::string& path,
                                                                        Issues& issues) {
    return ReadDocument<ListShopDataTarnwick>(doc, path, issues, "ListShopDataTarnwick", [](Reader& r, auto& list) {
        // Read before the items, because each of them is compared with the list's kind.
        r.Enum("Type", list.Type);
        // Holds the IDs of this list only. Repeats across lists are found by the catalog check,
        // which sees them all.
        std::set<std::string> ids;
        r.Each("datas", [&](Reader& item, std::size_t) {
            auto data = ReadShopItem(item, list.Type);
            // insert returns false in `second` for an ID already present, so the later of two
            // equal IDs gets the report. Empty IDs are left out, or two of them would be reported
            // as a repeat.
            if (!data->ID.empty() && !ids.insert(data->ID).second)
                item.Report("ID", "\"" + data->ID + "\" is used twice");
            // Faulty items are appended too; that does no harm, as the list is dropped once a
            // problem has been added.
            list.datas.push_back(std::move(data));
        });
    });
}

std::shared_ptr<ListWeaponDataTarnwick> CatalogJsonTarnwick::ReadWeaponList(const json& doc, const std::string& path,
                                                                            Issues& issues) {
    return ReadDocument<ListWeaponDataTarnwick>(doc, path, issues, "ListWeaponDataTarnwick", [](Reader& r, auto& list) {
        r.Each("listWeapon", [&](Reader& item, std::size_t) {
            auto w = std::make_shared<WeaponDataTarnwick>();
            ReadWeapon(item, *w);
            // Appending keeps the order of the document, and that order matters: the catalog check
            // takes a weapon's position as its id, so moving an entry changes which weapon an id
            // means.
            list.listWeapon.push_back(std::move(w));
        });
    });
}

// An empty list is accepted here; the catalog check is what asks for at least one booster.
std::shared_ptr<ListBoosterDataTarnwick> CatalogJsonTarnwick::ReadBoosterList(const json& doc,
                                                                              const std::string& path, Issues& issues) {
    return ReadDocument<ListBoosterDataTarnwick>(doc, path, issues, "ListBoosterDataTarnwick", [](Reader& r, auto& list) {
        r.Each("listBooster", [&](Reader& item, std::size_t) {
            auto b = std::make_shared<BoosterDataTarnwick>();
            item.Enum("Type", b->Type);
            item.String("ItemPrefab", b->ItemPrefab);
            item.RejectUnknown();
            list.listBooster.push_back(std::move(b));
        });
    });
}

std::shared_ptr<ListLevelDataTarnwick> CatalogJsonTarnwick::ReadLevelList(const json& doc, const std::string& path,
                                                                          Issues& issues) {
    return ReadDocument<ListLevelDataTarnwick>(doc, path, issues, "ListLevelDataTarnwick", [](Reader& r, auto& list) {
        if (r.Find("apiKey")) r.Report("apiKey", "a secret must not be stored in content; set TARNWICK_SHEETS_API_KEY");
        // getenv returns null when the variable is not set, and a std::string must not be assigned
        // a null pointer; the key then keeps its default.
        if (const char* key = std::getenv("TARNWICK_SHEETS_API_KEY")) list.apiKey = key;
        r.OptionalString("sheetID", list.sheetID);
        r.OptionalString("sheetName", list.sheetName);
        r.Each("Datas", [&](Reader& item, std::size_t) {
            LevelDataVelmora level;
            ReadLevel(item, level);
            list.Datas.push_back(level);
        });
        // An empty array is a fault already at this stage, unlike with weapons and boosters; the
        // second condition limits the report to documents that have the member.
        if (list.Datas.empty() && r.Find("Datas")) r.Report("Datas", "needs at least one level");
    });
}

std::shared_ptr<SpinRewardDataTarnwick> CatalogJsonTarnwick::ReadSpinRewards(const json& doc, const std::string& path,
                                                                             Issues& issues,
                                                                             const ShopItemFinder& findItem) {
    return ReadDocument<SpinRewardDataTarnwick>(doc, path, issues, "SpinRewardDataTarnwick", [&](Reader& r, auto& wheel) {
        // Counted afresh inside the body, so only problems found in the slots hold back the wheel
        // rules below. A wrong Kind, reported earlier, does not.
        const std::size_t before = issues.size();
        int coinSlots = 0, drawableItemSlots = 0;
        r.Each("ListReward", [&](Reader& slot, std::size_t) {
            SpinRewardItemDataTarnwick s;
            slot.Enum("Type", s.Type);
            slot.Int("Percent", s.Percent, 0, 1000);
            slot.Int("value", s.value, 0, kMaxCount);
            const json* ref = slot.Find("RewardData");
            // Coin slots must not carry an item and every other type must, so either mistake is
            // reported instead of being ignored when the wheel is drawn.
            if (s.Type == RewardTypeTarnwick::Coin) {
                ++coinSlots;
                if (ref) slot.Report("RewardData", "a Coin slot holds no item");
            } else if (!ref) {
                slot.Report("RewardData", "missing (expected {\"list\": ..., \"ID\": ...})");
            } else {
                s.RewardData = ReadItemReference(slot, *ref, findItem);
                // Judged by the item found, not by the slot's type: a hat is a valid reward but
                // cannot serve the skin-or-pet draw, so a wheel whose only items are hats fails
                // below.
                if (s.RewardData && s.RewardData->Type != InventoryType::Hat) ++drawableItemSlots;
            }
            slot.RejectUnknown();
            wheel.ListReward.push_back(std::move(s));
        });
        // The wheel's draw takes a Coin slot 80 % of the time and a skin-or-pet slot otherwise.
        if (r.Find("ListReward") && issues.size() == before) {
            // These rules run only on slots that read without problems; otherwise a mistyped slot
            // could also cause a misleading complaint about the counts. They are independent, so a
            // wheel can break several at once.
            if (wheel.ListReward.size() != static_cast<std::size_t>(SpinRewardDataTarnwick::kSlotCount))
                r.Report("ListReward", "needs exactly " + std::to_string(SpinRewardDataTarnwick::kSlotCount) +
                                           " slots (the wheel's face); has " + std::to_string(wheel.ListReward.size()));
            if (coinSlots == 0) r.Report("ListReward", "needs at least one Coin slot");
            if (drawableItemSlots == 0) r.Report("ListReward", "needs at least one Skin slot holding a skin or a pet");
        }
    });
}
