// How a map splits its start points between the player and the bots.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Transform.h"
#include "game/MapTarnwick.h"
#include "tests/support/TestWorld.h"

namespace {

class MapSpawnPointsTest : public testing_support::WorldTest {
protected:
    // The points share one name, so the tests tell them apart by pointer alone, in the order they
    // were made.
    std::vector<engine::Transform*> Points(const char* name, int n) {
        std::vector<engine::Transform*> points;
        for (int i = 0; i < n; ++i) points.push_back(&world.NewObject(name)->transform());
        return points;
    }
};

TEST_F(MapSpawnPointsTest, PlayerTakesOneOwnPointAndBotsGetTheRestInOrder) {
    auto* map = world.NewObject("Map")->AddComponent<MapTarnwick>();
    map->hiderAvailablePositions = Points("Hider", 6);
    map->seekerAvailablePositions = Points("Seeker", 3);
    std::set<engine::Transform*> chosen;
    // The pick may differ from game to game, so many rounds are needed. With an even draw, one
    // given point of six is missed 60 times running with a chance of (5/6)^60, about 0.00002.
    for (int game = 0; game < 60; ++game) {
        map->SetPlayerPos(Team::Hider);
        engine::Transform* player = map->PlayerPos();
        ASSERT_NE(player, nullptr);
        chosen.insert(player);
        std::vector<engine::Transform*> rest;
        // Dropping the player's point while keeping list order gives the expected bot list, so the
        // comparison fails on a wrong order too.
        for (engine::Transform* p : map->hiderAvailablePositions)
            if (p != player) rest.push_back(p);
        EXPECT_EQ(map->HiderAvailablePositions(), rest);
        EXPECT_EQ(map->SeekerAvailablePositions(), map->seekerAvailablePositions);
    }
    EXPECT_EQ(chosen.size(), 6u) << "every point gets its turn over many games";
    // Changing team gives the hiders their full list back and takes one of the three seeker
    // points, leaving two.
    map->SetPlayerPos(Team::Seeker);
    EXPECT_EQ(map->HiderAvailablePositions(), map->hiderAvailablePositions);
    EXPECT_EQ(map->SeekerAvailablePositions().size(), 2u);
}

TEST_F(MapSpawnPointsTest, ATeamWithoutPointsGivesNoStartAndSaysSo) {
    auto* map = world.NewObject("Map")->AddComponent<MapTarnwick>();
    map->hiderAvailablePositions = Points("Hider", 2);
    // Only the hider list was filled, so this pick has nothing to draw from.
    map->SetPlayerPos(Team::Seeker);
    EXPECT_EQ(map->PlayerPos(), nullptr);
    EXPECT_TRUE(world.log().Contains("no start point for team Seeker"));
}

}  // namespace
