// The life of a game on the main scene and the shipped levels: starts, ends,
// the level counter, revive, tutorials, and the waits between them.
#include <algorithm>

#include "tests/support/ReloadStandInTarnwick.h"
#include "data/WeaponDataTarnwick.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/vocabulary/GUINamesTarnwick.h"
#include "game/ItemsSpawnTarnwick.h"
#include "game/KeyTarnwick.h"
#include "tests/gameplay/GameWorldFixture.h"

namespace gameplay_test {
namespace {

// Plays whole games by loading a level record, starting a side, then ending the game through a
// death or a direct report. What is checked is the state that outlives the call: IsPlaying, the
// stored level counter and how often a result screen was asked for. The end is decided first and
// its screen follows 3 s of game time later, so tests advance past that wait before they count
// screens. The counts run over a whole test, so a second loss in one test expects 2.
constexpr int kFirstNormalLevel = 2;  // records 0 and 1 are the tutorials

class GameFlowTest : public GameWorldTest {};

TEST_F(GameFlowTest, LastOpponentDyingWinsOnceAndAdvancesTheCounterBeforeTheWinScreen) {
    LoadLevelRecord(kFirstNormalLevel);
    StartAs(Team::Hider);
    ASSERT_FALSE(LivingBots(Team::Seeker).empty());
    KillOpponents();
    EXPECT_FALSE(Game()->IsPlaying);
    EXPECT_EQ(Data()->CurrentLevel(), kFirstNormalLevel + 1) << "the counter advances when the win is decided";
    EXPECT_EQ(Data()->NumLevelPlay, 1);
    // The win screen comes 3 s of game time later, not before.
    world.Advance(2.9);
    EXPECT_EQ(TimesAsked(GUINamesTarnwick::Win), 0u);
    // 2.9 s and then 3.1 s in all bracket the 3 s wait, with 0.1 s on either side to absorb
    // whole-frame steps.
    world.Advance(0.2);
    EXPECT_EQ(TimesAsked(GUINamesTarnwick::Win), 1u);
    // A second report of the same end changes nothing.
    Game()->FinishGame(Team::Hider);
    // Longer than the 3 s wait, so a second win screen started by the repeated report would have
    // had time to show in the count.
    world.Advance(3.5);
    EXPECT_EQ(TimesAsked(GUINamesTarnwick::Win), 1u);
    EXPECT_EQ(Data()->CurrentLevel(), kFirstNormalLevel + 1);
}

TEST_F(GameFlowTest, PlayerDeathLosesWhileTeamMatesLiveAndKeepsTheCounter) {
    LoadLevelRecord(kFirstNormalLevel);
    StartAs(Team::Hider);
    ASSERT_FALSE(LivingBots(Team::Hider).empty()) << "this level gives the player team-mates";
    // No frame is stepped before the next checks, so the loss has to be decided inside this call,
    // even though team-mates are still alive.
    Player()->BeKilled(nullptr);
    EXPECT_FALSE(Game()->IsPlaying);
    EXPECT_EQ(Data()->CurrentLevel(), kFirstNormalLevel);
    world.Advance(3.1);
    EXPECT_EQ(TimesAsked(GUINamesTarnwick::Lose), 1u);
    EXPECT_EQ(TimesAsked(GUINamesTarnwick::Win), 0u);
}

TEST_F(GameFlowTest, TwoEndsInOneFrameOnlyTheFirstCounts) {
    LoadLevelRecord(kFirstNormalLevel);
    StartAs(Team::Hider);
    Player()->BeKilled(nullptr);
    // The win condition is met while the loss still waits for its screen. The order matters: with
    // the opponents killed first, the win would be the end that counts and the counter would move
    // to 3.
    KillOpponents();
    world.Advance(3.5);
    EXPECT_EQ(TimesAsked(GUINamesTarnwick::Lose), 1u);
    EXPECT_EQ(TimesAsked(GUINamesTarnwick::Win), 0u);
    EXPECT_EQ(Data()->CurrentLevel(), kFirstNormalLevel);
}

TEST_F(GameFlowTest, AWinOnTheLastRecordKeepsTheCounterThere) {
    // The highest valid index: with 10 records it is 9, and a win that still advanced would store
    // 10, past the end of the list.
    const int last = static_cast<int>(Data()->levelDatas->Datas.size()) - 1;
    LoadLevelRecord(last);
    StartAs(Team::Seeker);
    KillOpponents();
    EXPECT_EQ(Data()->CurrentLevel(), last);
}

TEST_F(GameFlowTest, ReviveOnlyOnceAndItRestoresPlay) {
    LoadLevelRecord(kFirstNormalLevel);
    StartAs(Team::Hider);
    Player()->BeKilled(nullptr);
    world.Advance(3.1);
    Game()->Revive();
    LeaveResultScreens();  // as the lose screen closes itself after a revive
    EXPECT_TRUE(Game()->IsPlaying);
    EXPECT_EQ(Game()->reviveTime, 1);
    EXPECT_TRUE(Player()->IsAlive);
    EXPECT_FLOAT_EQ(Player()->curHP, Player()->MaxHP()) << "a revive restores the hit points";
    // A second revive request in the same game is refused.
    Game()->Revive();
    EXPECT_EQ(Game()->reviveTime, 1);
    Player()->BeKilled(nullptr);
    world.Advance(3.1);
    // One request from the first death and one from this death; the revive between them does not
    // clear the count.
    EXPECT_EQ(TimesAsked(GUINamesTarnwick::Lose), 2u);
    Game()->Revive();
    EXPECT_FALSE(Game()->IsPlaying);
    EXPECT_EQ(Game()->reviveTime, 1);
}

TEST_F(GameFlowTest, ReviveWithNoOpponentLeftIsAWin) {
    LoadLevelRecord(kFirstNormalLevel);
    StartAs(Team::Hider);
    Player()->BeKilled(nullptr);
    // A bullet still in flight kills the last seekers after the loss.
    for (CharacterTarnwick* bot : LivingBots(Team::Seeker))
        Roster()->RemoveCharacter(bot, Team::Seeker);
    world.Advance(3.1);
    // With no seeker registered there is nobody left to play against, so the revive ends the game
    // as a win instead of resuming it, and the counter goes from 2 to 3.
    Game()->Revive();
    EXPECT_FALSE(Game()->IsPlaying);
    EXPECT_EQ(Data()->CurrentLevel(), kFirstNormalLevel + 1);
}

TEST_F(GameFlowTest, TutorialsPlayTheirSideWithWeaponFourAndNoKey) {
    LoadLevelRecord(0);
    ASSERT_TRUE(Game()->CurrentLevelData->IsTutorial);
    // Asks for weapon 1 on purpose: the checks below expect weapon 4, so the tutorial's own weapon
    // must override the one requested.
    Game()->StartPlayWithHiderRole(1);
    ASSERT_TRUE(StepUntil([] { return Game()->IsPlaying; }, 600));
    EXPECT_EQ(Game()->startWeaponData, Data()->GetWeaponData(4));
    EXPECT_EQ(Player()->curWeaponData, Data()->GetWeaponData(4));
    for (CharacterTarnwick* bot : LivingBots(Team::Seeker)) EXPECT_TRUE(bot->IsLastCharacterInTeam);
    int keys = 0;
    for (auto* list : {&Map()->itemAvailablePositions, &Map()->weaponAvailablePositions})
        for (ItemsSpawnTarnwick* point : *list)
            if (point->item && dynamic_cast<KeyTarnwick*>(point->item)) ++keys;
    EXPECT_EQ(keys, 0);
}

TEST_F(GameFlowTest, NormalGamePlacesExactlyOneKeyAndFillsEveryPoint) {
    LoadLevelRecord(kFirstNormalLevel);
    StartAs(Team::Hider);
    int keys = 0, filled = 0, points = 0;
    for (auto* list : {&Map()->itemAvailablePositions, &Map()->weaponAvailablePositions})
        for (ItemsSpawnTarnwick* point : *list) {
            ++points;
            // A point counts as filled only when it holds an item whose object is switched on; an
            // assigned but inactive item would leave filled below points.
            if (point->item && point->item->gameObject()->activeSelf()) ++filled;
            if (point->item && dynamic_cast<KeyTarnwick*>(point->item)) ++keys;
        }
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(filled, points);
}

TEST_F(GameFlowTest, ARoleStartDuringALoadWaitsForTheNewMap) {
    LoadLevelRecord(kFirstNormalLevel);
    MapTarnwick* old = Map();
    Data()->SetCurrentLevel(kFirstNormalLevel + 4);  // another scene
    Game()->LoadLevel();
    Game()->StartPlayWithSeekerRole();  // a quick tap before the level is in
    ASSERT_TRUE(StepUntil([] { return Game()->IsPlaying; }, 900));
    EXPECT_NE(Map(), old);
    EXPECT_FALSE(LivingBots(Team::Hider).empty()) << "the new map's registration must not recycle the new bots";
    for (CharacterTarnwick* bot : LivingBots(Team::Hider)) EXPECT_TRUE(bot->gameObject()->activeSelf());
}

TEST_F(GameFlowTest, ReloadingTheSameLevelLoadsACopyThenUnloadsTheOldOne) {
    LoadLevelRecord(kFirstNormalLevel);
    const int scene = Game()->CurrentLevelData->SceneId;
    // Kept only to be compared with the new map. Its scene is unloaded by the reload, so it must
    // not be dereferenced afterwards.
    MapTarnwick* old = Map();
    Game()->LoadLevel();
    // A null map also differs from the old one, so without the null check the wait could end
    // before the new copy is in.
    ASSERT_TRUE(StepUntil([&] { return Map() != nullptr && Map() != old; }, 600));
    world.Step(5);
    int copies = 0;
    for (const auto& s : world.engine().scenes().loaded())
        if (s->buildIndex() == scene) ++copies;
    // Two would mean the old copy is still loaded, zero that the unload took the new one, which
    // shares the same build index.
    EXPECT_EQ(copies, 1);
}

TEST_F(GameFlowTest, ResultWaitRunsOnGameTime) {
    LoadLevelRecord(kFirstNormalLevel);
    StartAs(Team::Hider);
    engine::Time::SetTimeScale(0.5f);  // a loss keeps the scale (a win's victory pose resets it)
    Player()->BeKilled(nullptr);
    world.Advance(5.0);  // 2.5 s of game time
    EXPECT_EQ(TimesAsked(GUINamesTarnwick::Lose), 0u);
    // 6.2 s in all at half speed is 3.1 s of game time, just past the 3 s wait. A wait on real
    // time would have ended before the check at 5 s.
    world.Advance(1.2);
    EXPECT_EQ(TimesAsked(GUINamesTarnwick::Lose), 1u);
}

TEST_F(GameFlowTest, UntilTheHudExistsAReloadCompletesAfterItsTimeAndAGameEndCancelsIt) {
    world.NewObject("Reloads")->AddComponent<ReloadStandInTarnwick>();
    LoadLevelRecord(kFirstNormalLevel);
    Game()->StartPlayWithHiderRole(1);  // the pistol: 12 bullets, 1.5 s to reload
    ASSERT_TRUE(StepUntil([] { return Game()->IsPlaying; }, 600));
    const auto weapon = Player()->curWeaponData;
    ASSERT_NE(weapon, nullptr);
    // Keeps the two advances below clear of the reload's end: a tenth of more than 0.5 s is over
    // 0.05 s, which is several frames at 60 per second.
    ASSERT_GT(weapon->ReloadTime, 0.5f);
    Player()->curBulletNum = 0;
    Player()->Reload();
    EXPECT_FALSE(Player()->CanReload);
    world.Advance(weapon->ReloadTime * 0.9);
    EXPECT_EQ(Player()->curBulletNum, 0);
    // With a 1.5 s reload the first advance stops at 1.35 s and this one at 1.7 s, so the magazine
    // must fill between the two.
    world.Advance(weapon->ReloadTime * 0.2 + 0.05);
    EXPECT_EQ(Player()->curBulletNum, weapon->BulletNum);
    EXPECT_TRUE(Player()->CanReload);
    // A reload running when the game ends is dropped.
    Player()->curBulletNum = 0;
    Player()->Reload();
    Player()->BeKilled(nullptr);
    // Runs past the full reload time, so a reload that survived the game's end would have filled
    // the magazine by now.
    world.Advance(weapon->ReloadTime + 0.5);
    EXPECT_EQ(Player()->curBulletNum, 0);
}

// One clock for every blindfold: the player's and its seeker team-mates' end together, also slowed down.
TEST_F(GameFlowTest, ThePlayersBlindfoldAndTheSeekerBotsEndTogether) {
    LoadLevelRecord(kFirstNormalLevel);
    Game()->StartPlayWithSeekerRole();
    ASSERT_TRUE(StepUntil([] { return Game()->IsPlaying; }, 600));
    engine::Time::SetTimeScale(0.5f);
    const std::vector<CharacterTarnwick*> allies = LivingBots(Team::Seeker);
    ASSERT_FALSE(allies.empty());
    // -1 means not seen yet. Each value is set once, at the first frame where the condition holds,
    // and the bots' value waits for the last of them.
    int playerFrame = -1, lastBotFrame = -1;
    // 900 frames are 15 s, or 7.5 s of game time at half speed, which leaves room for the 5 s
    // blindfold.
    for (int frame = 0; frame < 60 * 15 && (playerFrame < 0 || lastBotFrame < 0); ++frame) {
        world.Step(1);
        if (playerFrame < 0 && !Player()->isLockedAttack) playerFrame = frame;
        const bool allActive = std::all_of(allies.begin(), allies.end(), [](CharacterTarnwick* b) { return b->isActiving; });
        if (lastBotFrame < 0 && allActive) lastBotFrame = frame;
    }
    ASSERT_GE(playerFrame, 0);
    ASSERT_GE(lastBotFrame, 0);
    EXPECT_NEAR(playerFrame, lastBotFrame, 1) << "frames at half speed: the player " << playerFrame << ", the bots "
                                              << lastBotFrame;
    // The end is expected near frame 600; a blindfold that ignored the time scale would end near
    // frame 300 and fail here.
    EXPECT_GT(playerFrame, 60 * 9) << "5 s of game time at half speed is 10 s of frames";
    engine::Time::SetTimeScale(1.0f);
}

// The developer keys change a game only when the developer switch is on.
TEST_F(GameFlowTest, DeveloperKeysWorkOnlyWithTheDeveloperSwitch) {
    LoadLevelRecord(kFirstNormalLevel);
    StartAs(Team::Hider);
    int scans = 0;
    // Counts only the calls that switch the scan on, so a later switch-off does not disturb the
    // total.
    GamePlayControllerTarnwick::TurnOnOffScan.Add([&](bool on) { scans += on ? 1 : 0; });
    // The pass without the switch must come first: scans and the prize requests add up over both
    // passes, so zero can only be expected before the keys have worked.
    for (bool dev : {false, true}) {
        SCOPED_TRACE(dev ? "with the switch" : "without the switch");
        Game()->devKeys = dev;
        Press(engine::KeyCode::LeftArrow);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), dev ? 0.2f : 1.0f);
        Press(engine::KeyCode::RightArrow);
        Press(engine::KeyCode::X);
        // X hides the player only with the switch on; Z must then show it again, while without the
        // switch the player stays visible throughout.
        EXPECT_EQ(Player()->IsVisible, !dev);
        Press(engine::KeyCode::Z);
        EXPECT_TRUE(Player()->IsVisible);
        Press(engine::KeyCode::V);
        EXPECT_EQ(scans, dev ? 1 : 0);
        Press(engine::KeyCode::N);
        EXPECT_EQ(TimesAsked(GUINamesTarnwick::Prize), dev ? 1u : 0u);
    }
}

TEST_F(GameFlowTest, TheEndOfAGameTellsTheHudOnce) {
    LoadLevelRecord(kFirstNormalLevel);
    StartAs(Team::Hider);
    int ends = 0;
    GamePlayControllerTarnwick::OnGameEnd.Add([&] { ++ends; });
    KillOpponents();
    // Reports the other team as winner after the end is settled; the handler must still have run
    // only once.
    Game()->FinishGame(Team::Seeker);
    EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace gameplay_test
