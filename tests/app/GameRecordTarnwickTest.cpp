/*
 * Pins the report line that a game record writes and the summary built from many records. The
 * record tests compare a full line as text, read it back, and refuse lines with one thing wrong.
 * The summary tests pass records to Add and then read the median, the stuck share and the text of
 * Lines, with inputs small enough to work out by hand. Most records come from Record, which takes
 * the commonly varied values, and a test then sets the other fields it needs directly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/AutoplaySummaryTarnwick.h"
#include "app/GameRecordTarnwick.h"

namespace {

using Result = GameRecordTarnwick::Result;

// Coins come last so that most calls can leave them out. Fields without a parameter keep the
// record's own defaults, which the refusal test relies on when it looks for texts such as
// "frames":0.
GameRecordTarnwick Record(Team role, Result result, double seconds, double stuck = 0, double botSeconds = 0,
                          int coinsEarned = 0, int coinsSpent = 0) {
    GameRecordTarnwick r;
    r.coinsEarned = coinsEarned;
    r.coinsSpent = coinsSpent;
    r.role = role;
    r.result = result;
    r.gameSeconds = seconds;
    r.botStuckSeconds = stuck;
    r.botSeconds = botSeconds;
    return r;
}

// The report is read by scripts: every field, its name, type and order is the contract.
TEST(GameRecordTarnwickTest, AReportLineIsOneJsonObjectWithEveryField) {
    GameRecordTarnwick r;
    r.game = 3;
    r.level = 2;
    r.sceneId = 3;
    r.role = Team::Seeker;
    r.result = Result::Timeout;
    // Times are written to three decimals: 120.0166666 becomes 120.017, and 801.0004 becomes
    // 801.0, still with a decimal point.
    r.gameSeconds = 120.0166666;
    r.frames = 7201;
    r.playerKills = 4;
    r.seekersLeft = 1;
    r.hidersLeft = 2;
    r.itemsCollected = 5;
    r.botStuckSeconds = 3.25;
    r.botSeconds = 801.0004;
    r.revives = 1;
    r.screens = {"ShowRoleGUI", "GamePlayGUI", "LoseGUI", "GamePlayGUI", "WinGUI", "HomeGUI"};
    r.coinsEarned = 700;
    r.coinsSpent = 300;
    r.keysCollected = 1;
    r.keysSpent = 3;
    r.prizeBoxesOpened = 3;
    r.moveSpeedUpgrades = 2;
    r.attackSpeedUpgrades = 1;
    r.itemsBought = 2;
    r.itemCoinsSpent = 350;
    r.spins = 3;
    r.freeSpins = 1;
    r.spinCoinsWon = 150;
    r.spinItemsWon = 1;
    // Given out of alphabetical order on purpose: the line must list "revive" before "win", so the
    // output does not depend on the order of insertion. The deaths below work the same way.
    r.adsShown = {{"win", 1}, {"revive", 2}};
    r.adRewardsGranted = 2;
    r.adRewardsRefused = 1;
    r.firstKillSeconds = 7.0004;
    r.deaths = {{"player hands", 3}, {"hider bots", 1}};
    r.skill = "high";
    const std::string line = r.ToJsonLine();
    // A line break inside a record would split it in two for a reader that takes one object per
    // line.
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(line,
              R"({"game":3,"level":2,"sceneId":3,"role":"Seeker","result":"timeout","gameSeconds":120.017,)"
              R"("frames":7201,"playerKills":4,"botsLeft":{"Seeker":1,"Hider":2},"itemsCollected":5,)"
              R"("botStuckSeconds":3.25,"botSeconds":801.0,"revives":1,)"
              R"("screens":["ShowRoleGUI","GamePlayGUI","LoseGUI","GamePlayGUI","WinGUI","HomeGUI"],)"
              R"("coinsEarned":700,"coinsSpent":300,"keysCollected":1,"keysSpent":3,"prizeBoxesOpened":3,)"
              R"("upgradesBought":{"MoveSpeed":2,"AttackSpeed":1},"shop":{"itemsBought":2,"coinsSpent":350},)"
              R"("spins":{"total":3,"free":1,"coinsWon":150,"itemsWon":1},)"
              R"("ads":{"shown":{"revive":2,"win":1},"rewardsGranted":2,"rewardsRefused":1},"firstKillSeconds":7.0,)"
              R"("deaths":{"hider bots":1,"player hands":3},"skill":"high"})");
    const auto back = GameRecordTarnwick::FromJsonLine(line);
    ASSERT_TRUE(back);
    // Compared as text, not field by field, because rounding has already changed some values: the
    // record read back holds 120.017, not 120.0166666. Writing it again must change nothing more.
    EXPECT_EQ(back->ToJsonLine(), line);
}

TEST(GameRecordTarnwickTest, EveryRoleAndResultHasItsName) {
    struct Case {
        Team role;
        Result result;
        const char* roleName;
        const char* resultName;
    };
    const Case cases[] = {{Team::Seeker, Result::Win, "Seeker", "win"},
                          {Team::Hider, Result::Loss, "Hider", "loss"},
                          {Team::Hider, Result::Timeout, "Hider", "timeout"}};
    for (const auto& c : cases) {
        // Looked up by key in the parsed object, so this test does not depend on the field order.
        const auto j = nlohmann::json::parse(Record(c.role, c.result, 1).ToJsonLine());
        EXPECT_EQ(j.at("role"), c.roleName);
        EXPECT_EQ(j.at("result"), c.resultName);
    }
}

TEST(GameRecordTarnwickTest, LinesThatAreNotRecordsAreRefused) {
    const std::string good = Record(Team::Hider, Result::Win, 10).ToJsonLine();
    // Changes the first match in a good line, so each bad line differs in one place. If the text
    // is not found, replace throws std::out_of_range and the test fails, rather than trying an
    // unchanged line. Removed fields take their comma with them, which keeps the JSON valid and
    // leaves the missing field as the reason for refusal.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    const std::vector<std::string> bad = {
        "",
        "not json",
        "[1, 2]",
        replaced(R"("role":"Hider")", R"("role":"Pirate")"),
        replaced(R"("result":"win")", R"("result":"draw")"),
        replaced(R"("frames":0)", R"("frames":"many")"),
        replaced(R"("botsLeft":{"Seeker":0,"Hider":0})", R"("botsLeft":{"Seeker":0})"),
        replaced(R"("itemsCollected":0,)", ""),
        replaced(R"("screens":[])", R"("screens":"HomeGUI")"),
        replaced(R"("screens":[])", R"("screens":[1])"),
        replaced(R"("upgradesBought":{"MoveSpeed":0,"AttackSpeed":0})", R"("upgradesBought":2)"),
        replaced(R"("coinsSpent":0,)", ""),
        replaced(R"("rewardsGranted":0)", R"("rewardsGranted":"two")"),
        replaced(R"("shown":{})", R"("shown":[1])"),
    };
    for (const auto& line : bad) EXPECT_FALSE(GameRecordTarnwick::FromJsonLine(line)) << line;
}

TEST(AutoplaySummaryTarnwickTest, CountsPerRoleMedianAndStuckShare) {
    AutoplaySummaryTarnwick s;
    // Scene 4 twice as a seeker, scene 2 twice as a hider.
    GameRecordTarnwick first = Record(Team::Seeker, Result::Win, 40, 1, 100, 600, 100);
    GameRecordTarnwick second = Record(Team::Seeker, Result::Loss, 10, 0, 50);
    first.sceneId = second.sceneId = 4;
    s.Add(first);
    s.Add(second);
    GameRecordTarnwick timeout = Record(Team::Hider, Result::Timeout, 120, 9, 250, 0, 200);
    timeout.sceneId = 2;
    timeout.keysCollected = 3;
    timeout.keysSpent = 3;
    timeout.prizeBoxesOpened = 3;
    timeout.moveSpeedUpgrades = 1;
    timeout.attackSpeedUpgrades = 1;
    timeout.revives = 1;
    timeout.itemsBought = 1;
    timeout.itemCoinsSpent = 200;
    timeout.spins = 2;
    timeout.freeSpins = 1;
    timeout.spinCoinsWon = 100;
    timeout.spinItemsWon = 1;
    timeout.adsShown = {{"lose", 1}, {"revive", 1}, {"banner", 1}};
    timeout.adRewardsGranted = 1;
    timeout.adRewardsRefused = 2;
    s.Add(timeout);
    GameRecordTarnwick fourth = Record(Team::Hider, Result::Win, 70, 0, 100, 100, 0);
    fourth.sceneId = 2;
    s.Add(fourth);
    EXPECT_DOUBLE_EQ(s.MedianGameSeconds(), 55.0);  // the middle two of 10, 40, 70, 120
    // The share is total stuck time over total bot time: 1 + 0 + 9 + 0 over 100 + 50 + 250 + 100.
    // Averaging the four games' own shares would give 1.15% instead of 2%.
    EXPECT_DOUBLE_EQ(s.StuckShare(), 10.0 / 500.0);
    // Coins earned are 600 + 100 = 700 and spent 100 + 200 = 300. Scene 2 is stuck for 9 of 350
    // bot-seconds, 2.6%, and scene 4 for 1 of 150, 0.7%. Scenes come in rising order although
    // scene 4 was added first. A timeout counts as neither win nor loss, so the hider's timeout in
    // scene 2 shows only in that scene's totals. Pauses are zero because these records list no
    // screens.
    const std::vector<std::string> expected = {
        "summary: 4 games, 2 wins, 1 losses, 1 timeouts; coins earned 700, spent 300; keys collected 3, spent 3; "
        "prize boxes opened 3; upgrades bought 1 move speed, 1 attack speed; revives 1",
        "as Seeker: 2 games, 1 wins, 1 losses, 0 timeouts",
        "as Hider: 2 games, 1 wins, 0 losses, 1 timeouts",
        "shop: 1 items bought for 200 coins; lucky spin: 2 spins (1 free), won 100 coins and 1 items",
        "pauses: 0 in 0 games, 0 of them left for home; rate prompts: 0",
        "ads: 3 shown (banner 1, lose 1, revive 1); rewarded requests: 1 granted, 2 not granted",
        "median game: 55.0 s",
        "bots stuck: 2.0% of 500.0 bot-seconds in play",
        "scene 2: 2 games, 1 wins, 0 losses, 1 timeouts; as Seeker 0 wins, 0 losses; as Hider 1 wins, 0 losses; "
        "bots stuck 2.6%",
        "scene 4: 2 games, 1 wins, 1 losses, 0 timeouts; as Seeker 1 wins, 1 losses; as Hider 0 wins, 0 losses; "
        "bots stuck 0.7%",
    };
    EXPECT_EQ(s.Lines(), expected);
    s.Add(Record(Team::Hider, Result::Loss, 5));
    EXPECT_DOUBLE_EQ(s.MedianGameSeconds(), 40.0);  // odd count: the middle one
}

// A pause is the settings screen asked for during play; the same screen from home is not one.
TEST(AutoplaySummaryTarnwickTest, CountsPausesThoseLeftForHomeAndRatePrompts) {
    AutoplaySummaryTarnwick s;
    GameRecordTarnwick resumed = Record(Team::Seeker, Result::Win, 40);
    // Two pauses, since each SettingGUI before WinGUI counts, even back to back. The one after
    // HomeGUI does not. This game also reaches HomeGUI, but by way of WinGUI, so it was not left
    // for home.
    resumed.screens = {"ShowRoleGUI", "GamePlayGUI", "SettingGUI", "SettingGUI", "WinGUI", "RateGUI", "HomeGUI",
                       "SettingGUI", "SelectTeamGUI"};
    GameRecordTarnwick givenUp = Record(Team::Hider, Result::Loss, 10);
    // One pause, and the only game left for home: HomeGUI follows with no win or lose screen
    // between, and the PrizeGUI on the way does not alter that. With the two pauses above this
    // makes 3 in 2 games.
    givenUp.screens = {"ShowRoleGUI", "GamePlayGUI", "SettingGUI", "PrizeGUI", "HomeGUI"};
    GameRecordTarnwick plain = Record(Team::Hider, Result::Win, 10);
    plain.screens = {"ShowRoleGUI", "GamePlayGUI", "WinGUI", "RateGUI", "HomeGUI"};
    s.Add(resumed);
    s.Add(givenUp);
    s.Add(plain);
    const auto lines = s.Lines();
    // The whole line must match, but its place among the other lines is left open.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "pauses: 3 in 2 games, 1 of them left for home; rate prompts: 2"),
              lines.end());
}

TEST(AutoplaySummaryTarnwickTest, ARunWithoutGamesSaysSoWithoutDividingByZero) {
    const AutoplaySummaryTarnwick s;
    EXPECT_DOUBLE_EQ(s.MedianGameSeconds(), 0.0);
    EXPECT_DOUBLE_EQ(s.StuckShare(), 0.0);
    // Finding the text at position 0 with rfind is a test for how the line begins; the totals
    // after the semicolon are not checked here.
    EXPECT_EQ(s.Lines().front().rfind("summary: 0 games, 0 wins, 0 losses, 0 timeouts;", 0), 0u);
}

}  // namespace
