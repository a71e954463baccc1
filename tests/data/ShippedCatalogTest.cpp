/*
 * Checks the game's real content, then the loader and the catalog check against content damaged on
 * purpose. The shipped tests register a loader on the content folder, load records through
 * engine::Resources and hold them to what the game rules need. The file tests register a loader on
 * a scratch folder first and write into it afterwards, because files are read when a record is
 * asked for. Faults in files gather in the loader's issues, while faults between records come back
 * as errors and warnings from the check.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "data/CatalogCheckTarnwick.h"
#include "data/CatalogLoaderTarnwick.h"
#include "data/CatalogManifestTarnwick.h"
#include "data/DataManagerTarnwick.h"
#include "data/PictureLibraryTarnwick.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture2D.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;
using M = CatalogManifestTarnwick;

namespace {

class ShippedCatalogTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        PictureLibraryTarnwick::RegisterAll();
        loader = CatalogLoaderTarnwick::Register(TARNWICK_TEST_CONTENT_DIR);
    }
    // One level scene per level file.
    static int LevelFiles() {
        // A directory entry adds 1 when its extension is .json and 0 otherwise, so other files in
        // the folder do not raise the count.
        int n = 0;
        for (const auto& e : fs::directory_iterator(fs::path(TARNWICK_TEST_CONTENT_DIR) / "levels"))
            n += e.path().extension() == ".json";
        return n;
    }
    std::shared_ptr<CatalogLoaderTarnwick> loader;
};

TEST_F(ShippedCatalogTest, LoadsAndChecksWithoutErrors) {
    CatalogCheckTarnwick::Registries registries;
    const auto& presets = engine::AudioSynth::PresetNames();
    // The lookups answer whether a name exists; a false answer turns the reference into an error.
    // This one captures by reference, so it may be used only while presets is in scope.
    registries.hasSound = [&](const std::string& n) { return std::find(presets.begin(), presets.end(), n) != presets.end(); };
    registries.levelSceneCount = LevelFiles();
    // The mini-maps are drawn from the level files by the content layer (its content check
    // covers them); this layer only sees that each record names one.
    if (auto levels = engine::Resources::Load<ListLevelDataTarnwick>(M::Levels))
        for (const auto& level : levels->Datas) {
            ASSERT_FALSE(level.MiniMapImage.empty());
            PictureLibraryTarnwick::Register(level.MiniMapImage, std::make_shared<engine::Texture2D>(1, 1, level.MiniMapImage));
        }
    const auto result = CatalogCheckTarnwick::Check(*loader, registries);
    for (const auto& e : result.errors) ADD_FAILURE() << e.ToString();
    // Read after the check because issues gather as files are loaded.
    EXPECT_TRUE(loader->issues().empty());
}

// With the animation sets registered, each weapon's two set names are checked by name.
TEST_F(ShippedCatalogTest, AnUnknownAnimationSetIsAnErrorNotAWarning) {
    CatalogCheckTarnwick::Registries registries;
    // Just one set name is unknown, so exactly one weapon field may fail below. The other lookups
    // stay unset, and what that causes is filtered out by the words "animation set".
    registries.hasAnimator = [](const std::string& n) { return n != "ArmsBow"; };
    registries.levelSceneCount = LevelFiles();
    const auto result = CatalogCheckTarnwick::Check(*loader, registries);
    std::vector<std::string> errors;
    for (const auto& e : result.errors)
        if (e.reason.find("animation set") != std::string::npos) errors.push_back(e.field + ": " + e.reason);
    EXPECT_EQ(errors, std::vector<std::string>{"listWeapon[2].HandRunAnimator: no animation set \"ArmsBow\""});
    // A warning with these words would mean the sets had gone unchecked although a lookup was
    // given.
    for (const auto& w : result.warnings) EXPECT_EQ(w.find("animation set"), std::string::npos) << w;
}

// What the rules of the game need from the content.
TEST_F(ShippedCatalogTest, HoldsWhatEveryRuleActsOn) {
    using engine::Resources;
    const auto weapons = Resources::Load<ListWeaponDataTarnwick>(M::Weapons);
    const auto levels = Resources::Load<ListLevelDataTarnwick>(M::Levels);
    const auto wheel = Resources::Load<SpinRewardDataTarnwick>(M::SpinRewards);
    ASSERT_TRUE(weapons && levels && wheel);

    // Sets drop duplicates, so a set as large as the list of names proves that no two seekers
    // share the value. Damage is held to less: three different values are enough.
    std::set<float> hp, damage, reach;
    for (const auto& name : M::Ghosts) {
        auto c = Resources::Load<CharacterDataTarnwick>("Data/ModelData/Ghost/" + name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_FALSE(c->IsHuman) << name;
        hp.insert(c->HP);
        damage.insert(c->BaseDamage);
        reach.insert(c->BaseAttackRange);
    }
    EXPECT_EQ(hp.size(), M::Ghosts.size()) << "every seeker has its own health";
    EXPECT_GE(damage.size(), 3u);
    EXPECT_EQ(reach.size(), M::Ghosts.size());
    auto player = Resources::Load<CharacterDataTarnwick>(M::HiderPlayer);
    auto bot = Resources::Load<CharacterDataTarnwick>(M::HiderBot);
    ASSERT_TRUE(player && bot);
    EXPECT_TRUE(player->IsHuman && bot->IsHuman);

    int bows = 0;
    for (const auto& w : weapons->listWeapon) bows += w->AttackClip == "bow";
    EXPECT_GE(bows, 1);
    EXPECT_GE(weapons->listWeapon.size(), 6u);

    const auto& table = levels->Datas;
    ASSERT_GE(table.size(), 20u);
    std::set<Team> tutorialSides;
    // Two levels and two sides: the set reaches size 2 only if the two tutorials put the player on
    // different teams.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(table[i].IsTutorial);
        tutorialSides.insert(table[i].PlayerTeam);
    }
    EXPECT_EQ(tutorialSides.size(), 2u) << "the first levels teach each side";
    std::set<int> scenes;
    std::set<float> doorChances;
    // Each level is compared with the one before, starting with the last tutorial. Ranges may
    // never shrink, but the head count may drop by one: after a level with 8 characters in all, 7
    // passes and 6 fails.
    for (std::size_t i = 2; i < table.size(); ++i) {
        EXPECT_FALSE(table[i].IsTutorial) << i;
        EXPECT_GE(table[i].NumOfAlly + table[i].NumOfEnemy, table[i - 1].NumOfAlly + table[i - 1].NumOfEnemy - 1) << i;
        EXPECT_GE(table[i].HiderRange, table[i - 1].HiderRange) << i;
        EXPECT_GE(table[i].SeekerRange, table[i - 1].SeekerRange) << i;
        scenes.insert(table[i].SceneId);
        doorChances.insert(table[i].EnemyOpenDoorChance);
    }
    // Equality checks both directions: each of the scenes 1 to 8 is used after the tutorials, and
    // no other scene is.
    EXPECT_EQ(scenes, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // Never more than two levels in a row on one place.
    for (std::size_t i = 2; i < table.size(); ++i)
        EXPECT_FALSE(table[i].SceneId == table[i - 1].SceneId && table[i].SceneId == table[i - 2].SceneId) << i;
    EXPECT_GE(doorChances.size(), 4u);

    EXPECT_EQ(wheel->ListReward.size(), 6u);
    int wheelOnly = 0;
    // Indexed by the numeric value of the list's Type, so the order of ShopLists does not matter.
    // A type that no list has stays at 0 and fails its minimum below.
    std::size_t counts[3] = {};
    for (const auto& name : M::ShopLists) {
        auto list = Resources::Load<ListShopDataTarnwick>("Data/" + name);
        ASSERT_NE(list, nullptr);
        counts[static_cast<int>(list->Type)] = list->datas.size();
        for (const auto& item : list->datas) wheelOnly += item->UnlockType == UnlockType::Reward;
    }
    EXPECT_GE(counts[0], 8u);
    EXPECT_GE(counts[1], 12u);
    EXPECT_GE(counts[2], 4u);
    EXPECT_GE(wheelOnly, 2);
}

TEST_F(ShippedCatalogTest, TheStoreLoadsTheShippedListsThroughTheRegistry) {
    auto* store = world.NewObject("DataManager")->AddComponent<DataManagerTarnwick>();
    // Both name lists are filled in before the world steps, since the store loads what they name;
    // IsDataLoaded is looked at only afterwards.
    store->shopDatasResourcesName = M::ShopLists;
    store->listGhostModelDataResourcesName = M::Ghosts;
    world.Step(20);
    ASSERT_TRUE(store->IsDataLoaded);
    EXPECT_EQ(store->ghostCharacterDatas.size(), M::Ghosts.size());
    ASSERT_EQ(store->shopDatas.size(), 3u);
    // Records are shared: the wheel's slot holds the very item of the shop list.
    auto wheel = engine::Resources::Load<SpinRewardDataTarnwick>(M::SpinRewards);
    // The comparison below is between pointers, not contents: an equal copy of the item would
    // fail.
    const auto& slotItem = wheel->ListReward[1].RewardData;
    ASSERT_NE(slotItem, nullptr);
    bool same = false;
    for (const auto& list : store->shopDatas)
        for (const auto& item : list->datas) same |= item == slotItem;
    EXPECT_TRUE(same);
}

// Gives each test an empty Data folder of its own with a loader registered on it. Tests write
// files, load through engine::Resources and read the faults from loader->issues().
class CatalogFileTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("tarnwick_catalog_" + std::to_string(::getpid()));
        fs::create_directories(root / "Data");
        loader = CatalogLoaderTarnwick::Register(root);
    }
    void TearDown() override { fs::remove_all(root); }
    // The path is relative to root, not to Data, so a test can also place a file outside the data
    // folder. The file is closed when the statement ends and can be loaded at once.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
    fs::path root;
    std::shared_ptr<CatalogLoaderTarnwick> loader;
};

TEST_F(CatalogFileTest, UnreadableFilesAreIssuesNeverCrashes) {
    // The text breaks off inside the list. Weapons.json is not written at all, so the two loads
    // give one syntax fault and one missing file, in the order they were asked for.
    Write("Data/Boosters.json", "{\"Kind\": \"ListBoosterDataTarnwick\", \"listBooster\": [");
    EXPECT_EQ(engine::Resources::Load<ListBoosterDataTarnwick>("Data/Boosters"), nullptr);
    EXPECT_EQ(engine::Resources::Load<ListWeaponDataTarnwick>("Data/Weapons"), nullptr);
    ASSERT_EQ(loader->issues().size(), 2u);
    EXPECT_EQ(loader->issues()[0].path, "Data/Boosters.json");
    EXPECT_NE(loader->issues()[0].reason.find("not valid JSON"), std::string::npos);
    EXPECT_EQ(loader->issues()[1].path, "Data/Weapons.json");
    EXPECT_NE(loader->issues()[1].reason.find("not found"), std::string::npos);
    EXPECT_TRUE(world.log().Contains("Data/Boosters.json"));
}

TEST_F(CatalogFileTest, EveryFileFaultIsOneIssueHoweverOftenTheFileIsAskedFor) {
    Write("Data/Boosters.json", "{\"Kind\": \"ListBoosterDataTarnwick\",\n \"listBooster\": [1e400]}");
    // The number is the largest unsigned 64-bit value and parses, so the fault left to report is
    // the unknown name "Extra".
    Write("Data/Weapons.json", "{\"Kind\": \"ListWeaponDataTarnwick\", \"listWeapon\": [], \"Extra\": 18446744073709551615}");
    fs::create_symlink("Levels.json", root / "Data" / "Levels.json");
    const std::string loop = std::make_error_code(std::errc::too_many_symbolic_link_levels).message();
    // Six loads of three bad files: the second round must return null again without adding to the
    // three issues of the first.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(engine::Resources::Load<ListBoosterDataTarnwick>("Data/Boosters"), nullptr);
        EXPECT_EQ(engine::Resources::Load<ListWeaponDataTarnwick>("Data/Weapons"), nullptr);
        EXPECT_EQ(engine::Resources::Load<ListLevelDataTarnwick>("Data/Levels"), nullptr);
    }
    std::vector<std::string> found;
    for (const auto& i : loader->issues()) found.push_back(i.ToString());
    EXPECT_EQ(found, (std::vector<std::string>{
                         "Data/Boosters.json: is not valid JSON at line 2, column 22: number overflow parsing '1e400'",
                         "Data/Weapons.json: Extra: unknown field",
                         "Data/Levels.json: cannot be read: " + loop,
                     }));
}

TEST_F(CatalogFileTest, PathsOutsideTheDataFolderAreNotRead) {
    // The content is a well-formed booster list, so a null result can only come from the path. The
    // first name starts inside Data and climbs out of it, the second never enters it.
    Write("secret.json", "{\"Kind\": \"ListBoosterDataTarnwick\", \"listBooster\": []}");
    EXPECT_EQ(engine::Resources::Load<ListBoosterDataTarnwick>("Data/../secret"), nullptr);
    EXPECT_EQ(engine::Resources::Load<ListBoosterDataTarnwick>("secret"), nullptr);
    EXPECT_TRUE(loader->issues().empty()) << "refused before any file is opened";
}

TEST_F(CatalogFileTest, MissingNamesAndScenesPastTheEndAreErrorsAndAbsentRegistriesWarnings) {
    // Starts from the complete shipped catalog, so the errors looked for come from the lookups
    // given below and not from absent files. The folder macro is a string literal, which is why
    // "/Data" can be joined to it directly.
    fs::copy(TARNWICK_TEST_CONTENT_DIR "/Data", root / "Data", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    PictureLibraryTarnwick::RegisterAll();
    CatalogCheckTarnwick::Registries registries;
    registries.hasModel = [](const std::string& n) { return n != "WeaponPickupBow"; };
    // The shipped levels use scenes up to 8, so a count of 2 leaves several of them past the end.
    registries.levelSceneCount = 2;
    const auto result = CatalogCheckTarnwick::Check(*loader, registries);
    // Field and text must match in the same error, so a right message on the wrong weapon does not
    // count.
    auto has = [&](const std::string& field, const std::string& reason) {
        for (const auto& e : result.errors)
            if (e.field == field && e.ToString().find(reason) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("listWeapon[2].ItemPrefab", "no template \"WeaponPickupBow\""));
    EXPECT_FALSE(has("listWeapon[1].ItemPrefab", "no template"));
    std::string warnings;
    for (const auto& w : result.warnings) warnings += w + "\n";
    EXPECT_NE(warnings.find("sound preset references not checked"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("animation set references not checked"), std::string::npos) << warnings;
    bool scenePastEnd = false;
    for (const auto& e : result.errors) scenePastEnd |= e.reason.find("past the last level scene (2)") != std::string::npos;
    EXPECT_TRUE(scenePastEnd);
}

// Team selection fills four seeker slots, one melee and three ranged: a
// catalog that cannot is refused at validation, naming what is short.
struct ShortCatalog {
    const char* what;
    int keepRanged;           // ranged weapons left ranged (the rest become melee); -1: all stay
    bool noMelee;             // every weapon made ranged
    const char* removeGhost;  // a seeker record removed; may be null
    const char* expected;     // the one team-selection error, as printed
};

// Takes the scratch folder and loader from CatalogFileTest, and each parameter set gets a fresh
// copy of the catalog to damage.
class TeamSelectionCatalogTest : public CatalogFileTest, public ::testing::WithParamInterface<ShortCatalog> {};

TEST_P(TeamSelectionCatalogTest, IsAnErrorNamingWhatIsShort) {
    const ShortCatalog& c = GetParam();
    fs::copy(TARNWICK_TEST_CONTENT_DIR "/Data", root / "Data", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::ifstream in(root / "Data" / "Weapons.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The edits work on the raw text, so these patterns must match the shipped file's spacing
    // exactly; otherwise nothing is replaced and the expected error does not appear.
    const std::string ranged = "\"IsMeele\": false", melee = "\"IsMeele\": true";
    // A weapon made ranged also gets the bullets a ranged weapon must have.
    auto replaceAll = [&text](const std::string& from, const std::string& to) {
        // The search resumes behind the inserted text, so a replacement is never scanned again and
        // the loop ends.
        for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    };
    if (c.noMelee) {
        replaceAll(melee, ranged);
        // The comma belongs to the pattern: it limits the match to a plain 0 and leaves a value
        // such as 0.5 alone.
        replaceAll("\"BulletSpeed\": 0,", "\"BulletSpeed\": 30,");
        replaceAll("\"BulletNum\": 0,", "\"BulletNum\": 6,");
        replaceAll("\"ReloadTime\": 0,", "\"ReloadTime\": 1,");
    }
    // Counts ranged weapons from the top of the file. With keepRanged at 2 the first two stay, and
    // from the third on (3 > 2) each becomes melee.
    int seen = 0;
    if (c.keepRanged >= 0)
        for (auto at = text.find(ranged); at != std::string::npos; at = text.find(ranged, at + 1))
            if (++seen > c.keepRanged) text.replace(at, ranged.size(), melee);
    Write("Data/Weapons.json", text);
    if (c.removeGhost) fs::remove(root / "Data" / "ModelData" / "Ghost" / c.removeGhost);

    PictureLibraryTarnwick::RegisterAll();
    // No lookups are passed, so other findings may turn up; the filter below keeps the
    // team-selection errors, and exactly one is expected.
    const auto result = CatalogCheckTarnwick::Check(*loader, {});
    std::vector<std::string> selection;
    for (const auto& e : result.errors)
        if (e.reason.find("team selection") != std::string::npos) selection.push_back(e.ToString());
    EXPECT_EQ(selection, std::vector<std::string>{c.expected});
}

// The last argument names each case after its what text, which therefore has to be unique and made
// of characters allowed in a test name.
INSTANTIATE_TEST_SUITE_P(
    Shortfalls, TeamSelectionCatalogTest,
    ::testing::Values(
        ShortCatalog{"NoMelee", -1, true, nullptr,
                     "Data/Weapons.json: listWeapon: needs at least one melee weapon (team selection); has none"},
        ShortCatalog{"TwoRanged", 2, false, nullptr,
                     "Data/Weapons.json: listWeapon: needs at least three ranged weapons (team selection); has 2"},
        ShortCatalog{"ThreeSeekers", -1, false, "Slime.json",
                     "Data/ModelData/Ghost: needs at least four seeker characters (team selection); 3 loaded"}),
    [](const ::testing::TestParamInfo<ShortCatalog>& info) { return std::string(info.param.what); });

TEST(PictureLibrary, EveryNameDrawsAPictureAndUnknownNamesNone) {
    // A plain TEST has no fixture, so the world is created here, ahead of the library calls.
    testing_support::TestWorld world;
    PictureLibraryTarnwick::RegisterAll();
    for (const auto& name : PictureLibraryTarnwick::Names()) {
        auto tex = PictureLibraryTarnwick::Get(name);
        ASSERT_NE(tex, nullptr) << name;
        EXPECT_GT(tex->width(), 0);
        EXPECT_EQ(tex->name(), name);
        // Alpha 1 at the centre shows that something opaque was drawn, not just that a texture was
        // allocated.
        EXPECT_EQ(tex->GetPixel(tex->width() / 2, tex->height() / 2).a, 1.0f) << name;
    }
    EXPECT_EQ(PictureLibraryTarnwick::Get("icon_nothing"), nullptr);
    EXPECT_NE(PictureLibraryTarnwick::Make("icon_s02")->data(), PictureLibraryTarnwick::Make("icon_s03")->data());
}

}  // namespace
