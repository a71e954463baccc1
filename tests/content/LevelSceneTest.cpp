/*
 * Takes level files from disk to running scenes and checks what comes out. Level text is written
 * to a temporary folder, Register checks the files and gives them build indexes from 1 in file
 * order, and LoadLevel loads one by index and hands back its map data. The tests then look at the
 * points, colliders, doors and navigation paths, count mesh builds, and read the problems reported
 * for faulty folders. Register has to come before LoadLevel, and the world must be stepped before
 * a load or unload is relied on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "content/LevelBlockTarnwick.h"
#include "content/LevelDoorTarnwick.h"
#include "content/LevelFileTarnwick.h"
#include "content/LevelItemPointTarnwick.h"
#include "content/LevelMapDataTarnwick.h"
#include "content/LevelScenesTarnwick.h"
#include "engine/core/SceneManager.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshDoorArea.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/vocabulary/LayerConstantsTarnwick.h"
#include "tests/content/ThreeRoomLevelJson.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using engine::NavMesh;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;

// A directory of level files, removed at the end.
// Test cases run as parallel processes: each gets its own folder.
struct LevelDir {
    fs::path dir;
    // The tag keeps two folders of one test apart, as the process id alone would not. Anything
    // left under the same name is removed first, so the folder starts empty and a stray file
    // cannot shift the build indexes.
    explicit LevelDir(const std::string& tag)
        : dir(fs::temp_directory_path() / ("tarnwick_levels_" + tag + "_" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~LevelDir() { fs::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // Register reads it. Writing an existing name replaces its whole content.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(dir / name) << text; }
};

// Loads additively, so scenes already open stay open, and steps the world twice for the load to
// finish. Returns null if the scene is not there or has no root object; the map data is looked for
// on the first root.
LevelMapDataTarnwick* LoadLevel(testing_support::TestWorld& world, int index) {
    auto op = engine::SceneManager::LoadSceneAsync(index, engine::LoadSceneMode::Additive);
    world.Step(2);
    EXPECT_TRUE(op->isDone());
    engine::Scene* scene = engine::SceneManager::GetSceneByBuildIndex(index);
    if (!scene || scene->GetRootGameObjects().empty()) return nullptr;
    return scene->GetRootGameObjects().front()->GetComponent<LevelMapDataTarnwick>();
}

class ThreeRoomSceneTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        files.Write("01_three_rooms.json", kThreeRoomLevelJson);
        std::vector<LevelProblemTarnwick> problems;
        // Exactly one file is in the folder, so one scene is registered and it gets build index 1.
        ASSERT_EQ(LevelScenesTarnwick::Register(files.dir.string(), problems), 1);
        map = LoadLevel(world, 1);
        ASSERT_NE(map, nullptr);
    }
    LevelDir files{"three_rooms"};
    LevelMapDataTarnwick* map = nullptr;
};

TEST_F(ThreeRoomSceneTest, MapDataListsEveryPointInFileOrder) {
    EXPECT_EQ(map->levelName, "ThreeRooms");
    ASSERT_EQ(map->hiderAvailablePositions.size(), 2u);
    EXPECT_EQ(map->hiderAvailablePositions[1]->position(), glm::vec3(-8, 0, 2));
    ASSERT_EQ(map->seekerAvailablePositions.size(), 1u);
    // The facing is turned into a rotation and read back as an angle, so it is compared with a
    // small tolerance rather than exactly.
    EXPECT_NEAR(map->seekerAvailablePositions[0]->eulerAngles().y, 180, 1e-3);
    ASSERT_EQ(map->itemAvailablePositions.size(), 1u);
    EXPECT_EQ(map->itemAvailablePositions[0]->itemType, ItemType::Booster);
    ASSERT_EQ(map->weaponAvailablePositions.size(), 2u);
    EXPECT_EQ(map->weaponAvailablePositions[1]->itemType, ItemType::Weapon);
    EXPECT_EQ(map->weaponAvailablePositions[1]->transform().position(), glm::vec3(-9, 0, -3));
    ASSERT_NE(map->centerViewCFT, nullptr);
    EXPECT_EQ(map->allViewCFT->position(), glm::vec3(0, 20, -14));
    EXPECT_EQ(map->MiniMapCamSize, 16);
    EXPECT_EQ(map->MiniMapImage, "MiniMap_ThreeRooms");
    ASSERT_EQ(map->boxes.size(), 1u);
    EXPECT_EQ(map->boxes[0]->tag(), "Attackable");
    EXPECT_EQ(map->boxes[0]->layer(), LayerConstantsTarnwick::OBSTACLE_LAYER);
}

TEST_F(ThreeRoomSceneTest, WallsStopRaysOnTheObstacleLayer) {
    const int obstacles = 1 << LayerConstantsTarnwick::OBSTACLE_LAYER;
    engine::RaycastHit hit;
    // The ray runs at a height of 1 m along z = 0, clear of the ledge, and meets wall AB first.
    // The wall is centred on x = -5 and 0.4 m thick, so its near face is at -5.2.
    ASSERT_TRUE(engine::Physics::Raycast({-10, 1, 0}, {1, 0, 0}, 20, obstacles, &hit));
    EXPECT_EQ(hit.collider->tag(), "Wall");
    EXPECT_NEAR(hit.point.x, -5.2f, 0.01);
    // Floors are walkable ground, not obstacles; a non-solid prop has no collider.
    EXPECT_FALSE(engine::Physics::Raycast({0, 0.5f, 0}, {0, -1, 0}, 2, obstacles));
    // The same ray with the other layer does hit, which shows that the miss above comes from the
    // layer mask and not from a missing floor.
    EXPECT_TRUE(engine::Physics::Raycast({0, 0.5f, 0}, {0, -1, 0}, 2, 1 << LayerConstantsTarnwick::DEFAULT));
}

TEST_F(ThreeRoomSceneTest, DoorIsItsOwnAreaUntilItOpens) {
    ASSERT_EQ(map->doors.size(), 1u);
    LevelDoorTarnwick* door = map->doors[0];
    EXPECT_EQ(door->checkType, CheckType::Z);
    EXPECT_TRUE(door->isReverse);
    EXPECT_TRUE(door->openCollider->isTrigger());
    EXPECT_EQ(door->panel->gameObject()->tag(), "Wall");
    NavMeshPath path;
    // The door is the only way from room B to room C. Its closed area is not in the walkable mask,
    // so this path stops short, while the mask with all areas goes through.
    NavMesh::CalculatePath({0, 0, 0}, {10, 0, 0}, NavMesh::WalkableMask, &path);
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    NavMesh::CalculatePath({0, 0, 0}, {10, 0, 0}, NavMesh::AllAreas, &path);
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // Opening makes the doorway count as walkable for the mask that failed before. The world is
    // not stepped in between, so the change must work at once.
    door->navArea->SetOpen(true);
    NavMesh::CalculatePath({0, 0, 0}, {10, 0, 0}, NavMesh::WalkableMask, &path);
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
}

TEST_F(ThreeRoomSceneTest, ReloadingMakesASecondCopyThatTakesOverTheMesh) {
    LevelMapDataTarnwick* second = LoadLevel(world, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(engine::SceneManager::sceneCount() >= 2, true);
    // Both copies have build index 1. Whatever this unloads, the copy that stays must still
    // provide a mesh; the path from room A to room B uses the gap in the wall, so no door affects
    // the result.
    engine::SceneManager::UnloadSceneAsync(1);
    world.Step(2);
    NavMeshPath path;
    EXPECT_TRUE(NavMesh::CalculatePath({-10, 0, 0}, {0, 0, 0}, NavMesh::AllAreas, &path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
}

// The content check and every load of a level file share one mesh build; an
// edited file (a wall moved) is built again when it is checked and loaded.
TEST(LevelScenesTest, ALevelFileIsBuiltOnceForTheCheckAndEveryLoad) {
    testing_support::TestWorld world;
    // Builds kept from earlier tests in the same process would make the first case cost 0 instead
    // of 1.
    engine::NavMeshData::ForgetBuilds();
    LevelDir files{"kept_mesh"};
    nlohmann::json edited = nlohmann::json::parse(kThreeRoomLevelJson);
    // Moves the first wall from x = -5 to -4.5, which changes the geometry and so needs another
    // mesh.
    edited["walls"][0]["position"][0] = edited["walls"][0]["position"][0].get<float>() + 0.5f;
    struct Case {
        const char* what;
        std::string text;  // the level file as it now is
        int loads;
        long long builds;  // mesh builds the check and the loads cost together
    };
    // The rows run in order and build on each other. The second is free because the first paid for
    // the mesh, and the last is free only if the first mesh is still kept after the edited one was
    // built.
    const Case cases[] = {
        {"first check and three loads", kThreeRoomLevelJson, 3, 1},
        {"the same file again", kThreeRoomLevelJson, 2, 0},
        {"the file edited", edited.dump(), 2, 1},
        {"and put back", kThreeRoomLevelJson, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        files.Write("01_three_rooms.json", c.text);
        // The counter runs on through the whole process, so only the difference from here belongs
        // to this case.
        const long long before = engine::NavMeshData::BuildCount();
        std::vector<LevelProblemTarnwick> problems;
        ASSERT_EQ(LevelScenesTarnwick::Register(files.dir.string(), problems), 1);  // checks every file
        for (const auto& p : problems) ADD_FAILURE() << p.ToString();
        for (int i = 0; i < c.loads; ++i) {
            ASSERT_NE(LoadLevel(world, 1), nullptr);
            // Each copy is unloaded before the next load, so the loads do not pile up and each one
            // has to ask for its mesh again.
            engine::SceneManager::UnloadSceneAsync(1);
            world.Step(2);
        }
        EXPECT_EQ(engine::NavMeshData::BuildCount() - before, c.builds);
    }
}

TEST(LevelScenesTest, ShippedLevelsAreValidAndRegisterInFileOrder) {
    testing_support::TestWorld world;
    const std::string dir = LevelScenesTarnwick::DefaultDirectory();
    std::vector<LevelProblemTarnwick> problems;
    const auto levels = LevelScenesTarnwick::LoadAll(dir, problems);
    for (const auto& p : problems) ADD_FAILURE() << p.ToString();
    // The order is that of the files, and a level's build index is its place here plus one:
    // Grounds stands at place 2 and is scene 3.
    const char* names[] = {"House", "Building", "Grounds", "School", "Warehouse", "Villa", "Garden", "Supermarket"};
    // Must stop the test on a mismatch, since the loop uses one index for both lists.
    ASSERT_EQ(levels.size(), std::size(names));
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(levels[i].name, names[i]);
        EXPECT_GE(levels[i].hiderSpawns.size(), 12u);
        EXPECT_GE(levels[i].seekerSpawns.size(), 12u);
        EXPECT_FALSE(levels[i].boosterPoints.empty());
        EXPECT_FALSE(levels[i].weaponPoints.empty());
    }
    EXPECT_GE(levels[1].doors.size(), 3u);
    EXPECT_EQ(LevelScenesTarnwick::Register(dir, problems), static_cast<int>(std::size(names)));
    // Asks for at least this many, because the build list may also hold scenes that are not
    // levels.
    EXPECT_EQ(engine::SceneManager::sceneCountInBuildSettings() >= static_cast<int>(std::size(names)), true);
}

TEST(LevelScenesTest, GroundsHaveARampToThePlatformAndALedgeNoPathReaches) {
    testing_support::TestWorld world;
    std::vector<LevelProblemTarnwick> problems;
    // At least three levels are needed for build index 3 to exist, which the next line loads.
    ASSERT_GE(LevelScenesTarnwick::Register(LevelScenesTarnwick::DefaultDirectory(), problems), 3);
    ASSERT_NE(LoadLevel(world, 3), nullptr);
    const glm::vec3 start(0, 0, -20);
    struct Case {
        const char* name;
        glm::vec3 target;
        bool reached;
    };
    const Case cases[] = {{"the platform, by a ramp", {15, 3, 15}, true}, {"the ledge", {-20, 4, -20}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::NavMeshHit on;
        // Both targets must lie on the mesh. For the ledge this proves that there is ground to
        // stand on up there and that only the way to it is missing.
        ASSERT_TRUE(NavMesh::SamplePosition(c.target, &on, 0.5f, NavMesh::AllAreas));
        NavMeshPath path;
        // A path that ends early also counts as a success here, so the result alone cannot tell
        // the platform from the ledge; the last corner decides.
        ASSERT_TRUE(NavMesh::CalculatePath(start, on.position, NavMesh::AllAreas, &path));
        // The roster's test: the last corner within 0.1 of the target.
        EXPECT_EQ(glm::distance(path.corners.back(), on.position) < 0.1f, c.reached);
    }
}

TEST(LevelScenesTest, ABadFileRegistersNothingAndNamesTheFault) {
    testing_support::TestWorld world;
    LevelDir files("bad");
    files.Write("01_good.json", kThreeRoomLevelJson);
    nlohmann::json doc = nlohmann::json::parse(kThreeRoomLevelJson);
    // The floor reaches only to z = 5, so z = 30 is far beyond the 1 m within which a walkable
    // point is looked for.
    doc["hiderSpawns"][1]["position"] = {-12, 0, 30};  // off the floor
    files.Write("02_bad.json", doc.dump());
    std::vector<LevelProblemTarnwick> problems;
    // Registration is all or nothing: the good first file is held back too, so no scene appears at
    // index 1.
    EXPECT_EQ(LevelScenesTarnwick::Register(files.dir.string(), problems), 0);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].ToString(), (files.dir / "02_bad.json").string() +
                                          ": hiderSpawns[1].position: is not on the navigation mesh (no walkable "
                                          "point within 1 m)");
    EXPECT_EQ(engine::SceneManager::GetSceneByBuildIndex(1), nullptr);

    LevelDir empty("empty");
    // Cleared so that the count below covers this call alone.
    problems.clear();
    EXPECT_EQ(LevelScenesTarnwick::Register(empty.dir.string(), problems), 0);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].reason, "holds no level file (*.json)");
}

// Entries of the level folder that are no readable file are content problems, never exceptions.
TEST(LevelScenesTest, SymbolicLinkLoopsAreProblemsNamedByPath) {
    testing_support::TestWorld world;
    // The wording of this error depends on the platform, so the expected text is taken from the
    // standard library instead of being written out.
    const std::string loop = std::make_error_code(std::errc::too_many_symbolic_link_levels).message();
    LevelDir files("links");
    files.Write("01_good.json", kThreeRoomLevelJson);
    // Relative link targets are resolved from the link's own folder, so this link leads to itself.
    // The next two lead to each other, and the fourth to a name that does not exist.
    fs::create_symlink("00_self.json", files.dir / "00_self.json");
    fs::create_symlink("03_b.json", files.dir / "02_a.json");
    fs::create_symlink("02_a.json", files.dir / "03_b.json");
    fs::create_symlink("nowhere.json", files.dir / "04_dangling.json");
    fs::create_directory(files.dir / "05_folder.json");  // a folder is not a level, nor a problem
    LevelDir outer("loop_folder");
    // Here the level folder itself is the loop, so the listing fails before a single file is
    // looked at.
    fs::create_symlink("levels", outer.dir / "levels");

    const struct {
        std::string dir;
        std::vector<std::string> expected;
    } cases[] = {
        {files.dir.string(),
         {(files.dir / "00_self.json").string() + ": cannot be read: " + loop,
          (files.dir / "02_a.json").string() + ": cannot be read: " + loop,
          (files.dir / "03_b.json").string() + ": cannot be read: " + loop,
          (files.dir / "04_dangling.json").string() + ": cannot be read: file not found"}},
        {(outer.dir / "levels").string(), {(outer.dir / "levels").string() + ": cannot be listed: " + loop}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dir);
        std::vector<LevelProblemTarnwick> problems;
        EXPECT_EQ(LevelScenesTarnwick::Register(c.dir, problems), 0);
        std::vector<std::string> found;
        for (const auto& p : problems) found.push_back(p.ToString());
        // Compares the whole list, so the order by file name counts as well, and neither the good
        // file nor the folder with a .json name may add an entry.
        EXPECT_EQ(found, c.expected);
    }
}

}  // namespace
