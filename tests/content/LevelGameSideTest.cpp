/*
 * Checks that a level loaded as a scene carries working game components and not just geometry. The
 * fixture parses the shared JSON, registers it as the scene at build index 1, loads it and hands
 * back the map data on its first root object. From there the tests follow the references into the
 * map, boxes and doors, and use simple walkers to set off the door. The last test loads the level
 * twice, without and with visible models.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "characters/CharacterTarnwick.h"
#include "content/LevelDoorTarnwick.h"
#include "content/LevelFileTarnwick.h"
#include "content/LevelItemPointTarnwick.h"
#include "content/LevelMapDataTarnwick.h"
#include "content/LevelSceneBuilderTarnwick.h"
#include "content/LevelScenesTarnwick.h"
#include "content/models/ModelKitTarnwick.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshDoorArea.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/BoxTarnwick.h"
#include "game/DoorControllerTarnwick.h"
#include "game/ItemsSpawnTarnwick.h"
#include "game/KeyTarnwick.h"
#include "game/MapTarnwick.h"
#include "tests/content/ThreeRoomLevelJson.h"
#include "tests/support/TestWorld.h"

namespace {

// A character that walks where the test puts it.
class WalkerTarnwick : public CharacterTarnwick {
public:
    // These reactions are left empty because the door tests need only a position, a collider and
    // CanOpenDoor.
    void UpdateHP(float) override {}
    void KnockBack(CharacterTarnwick*) override {}
    void GetStun(CharacterTarnwick*) override {}
};

// The three-room level as a scene, with the model kit registered (the key template is the kit's).
class LevelGameSideTest : public testing_support::WorldTest {
protected:
    // Returns null when the level does not parse or the scene does not appear, so callers assert
    // on the result before using it. The dress flag is passed on to the scene registration.
    LevelMapDataTarnwick* Load(bool dress) {
        ModelKitTarnwick::RegisterAll();
        std::vector<LevelProblemTarnwick> problems;
        auto level = LevelFileTarnwick::Parse(kThreeRoomLevelJson, "three_rooms.json", problems);
        EXPECT_TRUE(level && problems.empty());
        if (!level) return nullptr;
        std::vector<LevelFileTarnwick> levels;
        // The parsed level is moved away here and must not be read afterwards.
        levels.push_back(std::move(*level));
        LevelScenesTarnwick::Register(std::move(levels), dress);
        engine::SceneManager::LoadSceneAsync(1, engine::LoadSceneMode::Additive);
        // The load is asynchronous, so the scene can be looked up only after the world has
        // stepped.
        world.Step(2);
        engine::Scene* scene = engine::SceneManager::GetSceneByBuildIndex(1);
        if (!scene || scene->GetRootGameObjects().empty()) return nullptr;
        return scene->GetRootGameObjects().front()->GetComponent<LevelMapDataTarnwick>();
    }

    // Gives the walker a small sphere so the door has something to detect; the tests move it later
    // by setting its position.
    WalkerTarnwick* Walker(bool canOpenDoor, glm::vec3 at) {
        engine::GameObject* g = world.NewObject("Walker");
        g->transform().SetPosition(at);
        g->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
        auto* w = g->AddComponent<WalkerTarnwick>();
        w->CanOpenDoor = canOpenDoor;
        return w;
    }
};

TEST_F(LevelGameSideTest, MapCarriesThePointsTheItemSpawnsAndTheKeyTemplate) {
    LevelMapDataTarnwick* data = Load(false);
    ASSERT_NE(data, nullptr);
    auto* map = data->gameObject()->GetComponent<MapTarnwick>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->centerViewCFT, data->centerViewCFT);
    EXPECT_EQ(map->allViewCFT, data->allViewCFT);
    EXPECT_EQ(map->hiderAvailablePositions, data->hiderAvailablePositions);
    EXPECT_EQ(map->seekerAvailablePositions, data->seekerAvailablePositions);
    ASSERT_NE(map->keyPrefab, nullptr);
    EXPECT_NE(dynamic_cast<KeyTarnwick*>(map->keyPrefab), nullptr);

    // Holds references to the lists of the map and the level data, so both objects must outlive
    // the table.
    struct Case {
        const char* what;
        const std::vector<ItemsSpawnTarnwick*>& spawns;
        const std::vector<LevelItemPointTarnwick*>& points;
        ItemType type;
    };
    const Case cases[] = {
        {"booster points", map->itemAvailablePositions, data->itemAvailablePositions, ItemType::Booster},
        {"weapon points", map->weaponAvailablePositions, data->weaponAvailablePositions, ItemType::Weapon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to stop the test on a mismatch, since the loop uses one index for both lists.
        ASSERT_EQ(c.spawns.size(), c.points.size());
        for (std::size_t i = 0; i < c.spawns.size(); ++i) {
            EXPECT_EQ(c.spawns[i]->curItemType, c.type);
            // Below the level's point by the lift, so the pick-up it makes stands on the point.
            EXPECT_EQ(c.spawns[i]->transform().position() + glm::vec3(0, LevelSceneBuilderTarnwick::kSpawnLift, 0),
                      c.points[i]->transform().position());
        }
    }
}

TEST_F(LevelGameSideTest, BreakableBoxesBreakAtTheFirstHit) {
    LevelMapDataTarnwick* data = Load(false);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->boxes.size(), 1u);
    auto* box = data->boxes[0]->GetComponent<BoxTarnwick>();
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->breakAudio, nullptr);
    // The null pointer and the zero show that the break depends on neither. The box is checked
    // right away, with no step between.
    box->BeAttacked(nullptr, 0.0f, AttackTypeTarnix::Kill);
    EXPECT_TRUE(box->isBroken);
    EXPECT_FALSE(data->boxes[0]->activeSelf());
}

// The door between rooms B and C (x = 5) faces along x: local z runs along world +x.
TEST_F(LevelGameSideTest, DoorOpensOnlyForACharacterAllowedToAndSwingsItsLeaf) {
    LevelMapDataTarnwick* data = Load(false);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->doors.size(), 1u);
    LevelDoorTarnwick* door = data->doors[0];
    // The collider's object is also the hinge. It holds the controller and is the parent of the
    // panel, so turning it swings the leaf.
    engine::GameObject* hinge = door->openCollider->gameObject();
    auto* controller = hinge->GetComponent<DoorControllerTarnwick>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->openCollider, door->openCollider);
    EXPECT_EQ(controller->navArea, door->navArea);
    EXPECT_EQ(controller->doorCurCheckType, CheckType::Z);
    EXPECT_TRUE(controller->isReverse);
    ASSERT_EQ(door->panel->transform().parent(), &hinge->transform());
    const glm::vec3 leafClosed = door->panel->transform().position();
    EXPECT_NEAR(leafClosed.x, 5.0f, 1e-4f);

    // Walkers start far off and step into the doorway from room B (world x < 5).
    WalkerTarnwick* barred = Walker(false, {0, 1, 40});
    WalkerTarnwick* opener = Walker(true, {0, 1, -40});
    world.Step(1);
    // 0.8 m short of the door plane at x = 5. The barred walker comes first, so a door that opened
    // for just anyone would show it here.
    barred->transform().SetPosition({4.2f, 1, 0});
    // Setting a position triggers nothing by itself; the door reacts during the steps.
    world.Step(2);
    EXPECT_FALSE(controller->isOpen);
    EXPECT_TRUE(door->openCollider->enabled());
    EXPECT_FALSE(door->navArea->isOpen());

    // The barred walker is still in the doorway, so the only change is a character with
    // permission. The offset in z keeps the two off the same spot.
    opener->transform().SetPosition({4.2f, 1, 0.2f});
    world.Step(2);
    EXPECT_TRUE(controller->isOpen);
    EXPECT_TRUE(door->navArea->isOpen());
    // The open flag is set before the leaf has finished turning, hence the extra second. Adding
    // 360 before the modulo makes -90 and 270 read alike: -90 + 360 = 270, and 630 wraps to 270.
    world.Advance(1.0);
    // On the negative local z side with isReverse: -90 degrees about the hinge; the leaf swings
    // into room C, clear of the doorway's middle.
    EXPECT_NEAR(std::fmod(hinge->transform().localEulerAngles().y + 360.0f, 360.0f), 270.0f, 0.5f);
    // The numbers fit a hinge at x = 5, z = 1 with the leaf's middle 1 m away at z = 0. A turn of
    // -90 degrees moves that offset from -z to +x, giving x = 6, z = 1.
    const glm::vec3 leafOpen = door->panel->transform().position();
    EXPECT_NEAR(leafOpen.x, 6.0f, 1e-3f);
    EXPECT_NEAR(leafOpen.z, 1.0f, 1e-3f);
}

TEST_F(LevelGameSideTest, DressingAtLoadIsWhatTheFlagSays) {
    // Values chosen before loading, so that a load which overwrites them can be noticed.
    engine::RenderSettings::Current().skyTop = {0.1f, 0.2f, 0.3f};
    engine::RenderSettings::Current().land = false;
    LevelMapDataTarnwick* bare = Load(false);
    ASSERT_NE(bare, nullptr);
    // The argument true includes inactive objects, so a hidden model would count as dressing too.
    EXPECT_TRUE(bare->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true).empty());
    EXPECT_FALSE(engine::RenderSettings::Current().land);

    engine::SceneManager::UnloadSceneAsync(1);
    // Unloading takes steps as well, and the second load uses the same build index.
    world.Step(2);
    LevelMapDataTarnwick* dressed = Load(true);
    ASSERT_NE(dressed, nullptr);
    EXPECT_FALSE(dressed->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true).empty());
    // The door's model turns with its hinge.
    EXPECT_FALSE(dressed->doors[0]->panel->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true).empty());
    // The level's land and light, but the sky stays the game's.
    EXPECT_TRUE(engine::RenderSettings::Current().land);
    EXPECT_EQ(engine::RenderSettings::Current().skyTop, glm::vec3(0.1f, 0.2f, 0.3f));
}

}  // namespace
