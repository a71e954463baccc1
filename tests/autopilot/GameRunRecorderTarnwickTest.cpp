#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameRunRecorderTarnwick.h"
#include "game/vocabulary/GUINamesTarnwick.h"
#include "tests/gameplay/GameWorldFixture.h"

namespace {

constexpr int kFirstNormalLevel = 2;  // records 0 and 1 are the tutorials

// Whole games on the main scene, driven as the screens would drive them, with the run's recorder watching.
class GameRunRecorderTest : public gameplay_test::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        recorder = world.NewObject("Recorder")->AddComponent<GameRunRecorderTarnwick>();
        recorder->printLines = false;
        world.Step(1);
    }
    const std::vector<GameRecordTarnwick>& Records() const { return recorder->summary().records(); }
    // A role started and played for a few frames (the recorder looks once a frame).
    void Play(Team team) {
        StartAs(team);
        world.Step(2);
    }
    // The level loaded again and the next role started, as the result screens and home lead there.
    void NextGame(Team team) {
        Game()->LoadLevel();
        ASSERT_TRUE(StepUntil([] { return Map() != nullptr && !Game()->IsLoadingLevel(); }, 600));
        Play(team);
    }
    GameRunRecorderTarnwick* recorder = nullptr;
};

TEST_F(GameRunRecorderTest, ALostGameRevivedAndWonIsOneWonRecordClosedByTheNextRoleStart) {
    LoadLevelRecord(kFirstNormalLevel);
    Play(Team::Hider);
    Player()->BeKilled(nullptr);
    world.Advance(3.1);  // the lose screen is asked for
    // As its revive button does: revive, then close (which lets the frozen game run again).
    Game()->Revive();
    FerroExtension::GUI::GUIController::Ins()->HideGUI(GUINamesTarnwick::Lose);
    world.Step(2);
    KillOpponents();
    world.Advance(3.1);  // the win screen
    // Play is over, but what follows it belongs to the game until the next one starts.
    EXPECT_TRUE(Records().empty());
    NextGame(Team::Seeker);
    world.Step(2);
    ASSERT_EQ(Records().size(), 1u);
    const GameRecordTarnwick& r = Records()[0];
    EXPECT_EQ(r.result, GameRecordTarnwick::Result::Win);
    EXPECT_EQ(r.revives, 1);
    EXPECT_EQ(r.role, Team::Hider);
    EXPECT_EQ(r.level, kFirstNormalLevel);
    // Its screens run from its own role reveal to the result; the next reveal is the next game's.
    ASSERT_FALSE(r.screens.empty());
    EXPECT_EQ(r.screens.front(), GUINamesTarnwick::ShowRole);
    EXPECT_EQ(std::count(r.screens.begin(), r.screens.end(), GUINamesTarnwick::ShowRole), 1);
    EXPECT_EQ(std::count(r.screens.begin(), r.screens.end(), GUINamesTarnwick::Lose), 1);
    EXPECT_EQ(r.screens.back(), GUINamesTarnwick::Win);
    EXPECT_TRUE(recorder->recording());
}

TEST_F(GameRunRecorderTest, ProgressAfterPlayIsBookedOnTheGameItFollows) {
    LoadLevelRecord(kFirstNormalLevel);
    const int coins = Data()->Coin();
    Play(Team::Seeker);
    KillOpponents();
    world.Advance(3.1);
    // As the win screen pays and home sells an upgrade and the prize box takes the keys, a frame apart.
    struct Change {
        int coins, keys, moveLevel, attackLevel;
    };
    for (const Change c : {Change{250, 0, 0, 0}, Change{0, 3, 0, 0}, Change{-100, 0, 1, 0}, Change{-200, 0, 0, 1},
                           Change{113, -3, 0, 0}}) {
        Data()->SetCoin(Data()->Coin() + c.coins);
        Data()->SetKey(Data()->Key() + c.keys);
        Data()->SetMoveSpeedLevel(Data()->MoveSpeedLevel() + c.moveLevel);
        Data()->SetAttackSpeedLevel(Data()->AttackSpeedLevel() + c.attackLevel);
        world.Step(1);
    }
    NextGame(Team::Hider);
    world.Step(2);
    ASSERT_EQ(Records().size(), 1u);
    const GameRecordTarnwick& r = Records()[0];
    EXPECT_EQ(r.coinsEarned, 363);
    EXPECT_EQ(r.coinsSpent, 300);
    EXPECT_EQ(r.keysCollected, 3);
    EXPECT_EQ(r.keysSpent, 3);
    EXPECT_EQ(r.moveSpeedUpgrades, 1);
    EXPECT_EQ(r.attackSpeedUpgrades, 1);
    EXPECT_EQ(Data()->Coin(), coins + r.coinsEarned - r.coinsSpent);
    // The next game starts with nothing booked yet.
    KillOpponents();
    world.Advance(3.1);
    NextGame(Team::Seeker);
    world.Step(2);
    ASSERT_EQ(Records().size(), 2u);
    EXPECT_EQ(Records()[1].coinsEarned, 0);
    EXPECT_EQ(Records()[1].keysSpent, 0);
}

TEST_F(GameRunRecorderTest, AGamePastTheTimeLimitIsATimeoutAndTheLevelIsLoadedAgain) {
    recorder->maxGameSeconds = 1.0;
    LoadLevelRecord(kFirstNormalLevel);
    Play(Team::Seeker);
    MapTarnwick* first = Map();
    world.Advance(1.5);
    EXPECT_FALSE(Game()->IsPlaying);
    ASSERT_TRUE(StepUntil([first] { return Map() != nullptr && Map() != first; }, 600));
    Play(Team::Hider);
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Records()[0].result, GameRecordTarnwick::Result::Timeout);
    EXPECT_EQ(Records()[0].level, kFirstNormalLevel);
    EXPECT_EQ(Data()->CurrentLevel(), kFirstNormalLevel);
}

TEST_F(GameRunRecorderTest, AWayRoundStuckAfterAGameEndsTheRunInsteadOfHangingIt) {
    recorder->nextGameSeconds = 5.0;
    LoadLevelRecord(kFirstNormalLevel);
    Play(Team::Seeker);
    KillOpponents();
    // Nothing leads to a next game (no screen answers): the record is kept and the run asked to stop.
    world.Advance(4.0);
    EXPECT_TRUE(Records().empty());
    EXPECT_FALSE(world.engine().application().quitRequested);
    world.Advance(2.0);
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Records()[0].result, GameRecordTarnwick::Result::Win);
    EXPECT_TRUE(world.engine().application().quitRequested);
    EXPECT_TRUE(world.log().Contains("no next game"));
}

}  // namespace
