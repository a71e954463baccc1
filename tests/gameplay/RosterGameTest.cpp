// The roster with the real bot templates on the shipped levels.
#include <glm/geometric.hpp>
#include <set>

#include "data/CharacterDataTarnwick.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "tests/characters/CharacterWorld.h"
#include "tests/gameplay/GameWorldFixture.h"

namespace gameplay_test {
namespace {

// Checks the roster's bot creation and its choice of nearest opponent against points read from
// loaded level records. One test hands CreateCharacters a map with fewer seeker points than
// seekers asked for, then checks counts, flags and places. The other visits each distinct scene
// once, takes GetNearestOpponent's answer as the reference, and lets CheckAndSetNearestOpponent
// choose with pruning on from the same positions. Both tests write to or read from the roster's
// own fields, so a level must be loaded before either touches them.
class RosterGameTest : public GameWorldTest {
protected:
    // A map of the loaded level's own points, cut to the counts asked for;
    // it is destroyed before it can register.
    MapTarnwick* CutMap(int hiderPoints, int seekerPoints) {
        auto* map = world.NewObject("CutMap")->AddComponent<MapTarnwick>();
        // Takes the first points in the level's order. The range is valid only if the level has at
        // least that many, so a caller checks both sizes first, as the test below does for 5 and
        // 2.
        map->randomHiderAvailablePositions.assign(Map()->hiderAvailablePositions.begin(),
                                                  Map()->hiderAvailablePositions.begin() + hiderPoints);
        map->randomSeekerAvailablePositions.assign(Map()->seekerAvailablePositions.begin(),
                                                   Map()->seekerAvailablePositions.begin() + seekerPoints);
        return map;
    }
};

TEST_F(RosterGameTest, FewerFreePointsThanBotsGivesFewerBotsEachOnItsOwnPoint) {
    LoadLevelRecord(2);
    ASSERT_GE(Map()->hiderAvailablePositions.size(), 5u);
    ASSERT_GE(Map()->seekerAvailablePositions.size(), 2u);
    MapTarnwick* map = CutMap(5, 2);
    // Three hiders fit in five points, so three are expected; four seekers meet two points, so
    // only two are. Chances of 0 and 1 leave nothing to luck in the door checks.
    Roster()->CreateCharacters(*map, 3, 4, 0.0f, 1.0f, Team::Hider);
    ASSERT_EQ(Roster()->createdHiderBots.size(), 3u);
    ASSERT_EQ(Roster()->createdSeekerBots.size(), 2u);
    // Equal x and z pairs collapse into one entry, so a size of 3 for three bots proves three
    // separate places. Height is left out.
    std::set<std::pair<float, float>> spots;
    for (BotTarnwick* bot : Roster()->createdHiderBots) {
        EXPECT_EQ(bot->CurrentData, Roster()->modelData);
        EXPECT_FALSE(bot->CanOpenDoor) << "ally chance 0";
        spots.insert({bot->transform().position().x, bot->transform().position().z});
    }
    for (BotTarnwick* bot : Roster()->createdSeekerBots) {
        ASSERT_NE(bot->CurrentData, nullptr);
        EXPECT_FALSE(bot->CurrentData->IsHuman);
        EXPECT_TRUE(bot->CanOpenDoor) << "enemy chance 1";
    }
    EXPECT_EQ(spots.size(), 3u) << "no two bots share a point";
    for (std::size_t i = 0; i < Roster()->createdHiderBots.size(); ++i)
        EXPECT_EQ(Roster()->createdHiderBots[i]->CreateIndex, static_cast<int>(i));
    engine::DestroyImmediate(map->gameObject());
}

TEST_F(RosterGameTest, PrunedPassChoosesAsTheFullOneOnEveryShippedLevel) {
    std::set<int> scenes;
    int queriesFull = 0, queriesPruned = 0;
    for (int record = 0; record < static_cast<int>(Data()->levelDatas->Datas.size()); ++record) {
        const int scene = Data()->levelDatas->Datas[record].SceneId;
        // Records that share a scene are tested once: insert reports false for a scene already
        // seen.
        if (!scenes.insert(scene).second) continue;
        LoadLevelRecord(record);
        // Six characters a side scattered over the mesh around the level's points.
        std::vector<engine::Transform*> anchors = Map()->hiderAvailablePositions;
        anchors.insert(anchors.end(), Map()->seekerAvailablePositions.begin(), Map()->seekerAvailablePositions.end());
        // Draws a level point, shifts it up to 8 units sideways and 3 upwards, and retries until
        // the mesh is within 3 units. There is no limit on tries, so the anchors must be non-empty
        // and lie near the mesh.
        auto randomPoint = [&] {
            engine::NavMeshHit hit;
            for (;;) {
                glm::vec3 p = anchors[engine::Random::Range(0, static_cast<int>(anchors.size()))]->position();
                p += glm::vec3(engine::Random::Range(-8.0f, 8.0f), engine::Random::Range(0.0f, 3.0f),
                               engine::Random::Range(-8.0f, 8.0f));
                if (engine::NavMesh::SamplePosition(p, &hit, 3.0f, engine::NavMesh::AllAreas)) return hit.position;
            }
        };
        std::vector<characters_test::TestCharacter*> people;
        for (int i = 0; i < 6; ++i) {
            auto* c = world.NewObject("Hider")->AddComponent<characters_test::TestCharacter>();
            c->CurrentTeam = Team::Hider;
            people.push_back(c);
        }
        Roster()->activingHiders.assign(people.begin(), people.end());
        for (int round = 0; round < 40; ++round) {
            for (auto* c : people) c->transform().SetPosition(randomPoint());
            const glm::vec3 from = randomPoint();
            Roster()->pruneNearestOpponent = false;
            // The count is zeroed by hand before each of the two searches, so each total gets only
            // its own queries.
            Roster()->lastPassPathQueries = 0;
            CharacterTarnwick* expected = Roster()->GetNearestOpponent(Team::Hider, from);
            queriesFull += Roster()->lastPassPathQueries;
            Roster()->lastPassPathQueries = 0;
            // GetNearestOpponent is the full pass by contract; the pruned one runs inside the pass.
            Roster()->pruneNearestOpponent = true;
            auto* asker = world.NewObject("Seeker")->AddComponent<characters_test::TestCharacter>();
            asker->CurrentTeam = Team::Seeker;
            asker->transform().SetPosition(from);
            Roster()->activingSeekers = {asker};
            // Dates the last pass far in the past, so a wait measured from it has long run out.
            Roster()->lastTimeChangeCharacterNearestTaget = -1e9f;
            Roster()->CheckAndSetNearestOpponent();
            // Each hider has one candidate (the asker): one path each; the rest is the asker's.
            queriesPruned += Roster()->lastPassPathQueries - static_cast<int>(people.size());
            if (expected) EXPECT_EQ(asker->NearestOpponent.Get(), expected) << "scene " << scene << " round " << round;
            else EXPECT_EQ(asker->NearestOpponent.Get(), nullptr);
            engine::DestroyImmediate(asker->gameObject());
        }
        Roster()->activingHiders.clear();
        Roster()->activingSeekers.clear();
        for (auto* c : people) engine::DestroyImmediate(c->gameObject());
    }
    // Guards the skipping above: a loop that missed scenes would otherwise pass quietly.
    EXPECT_EQ(scenes.size(), 8u);
    // Compares totals over all scenes and rounds, so a single round may save nothing.
    EXPECT_LT(queriesPruned, queriesFull);
}

}  // namespace
}  // namespace gameplay_test
