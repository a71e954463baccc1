#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/vocabulary/EnumsTarnwick.h"

// What the autoplay report says about one game: one JSON object on one line.
// Seconds are game time; a field's name in the JSON is the name here. A
// game's record covers play and what follows it up to the next game's role
// start (the result screens, the prize box, home and its upgrades, team
// selection); the first game's also covers what came before it. So the
// stored progress at the end of a run is the progress at its start plus
// every record's earnings minus its spending.
class GameRecordTarnwick {
public:
    enum class Result { Win, Loss, Timeout };

    int game = 0;           // 1 for the first game of the run
    int level = 0;          // the stored level counter when the game started (0-based)
    int sceneId = 0;        // build index of the level's scene
    Team role = Team::Hider;
    Result result = Result::Loss;
    double gameSeconds = 0;  // from the start of play to its end (or to the time limit)
    long frames = 0;         // frames run in that time
    int playerKills = 0;
    int seekersLeft = 0;     // living seeker bots at the end, the player not counted
    int hidersLeft = 0;      // living hider bots at the end, the player not counted
    int itemsCollected = 0;  // pick-ups the player took
    double botStuckSeconds = 0;  // summed over the game's bots
    double botSeconds = 0;       // seconds each bot was in play, summed
    int revives = 0;             // times play resumed after the player's death
    // Screens asked for by name, in order (repeats kept).
    std::vector<std::string> screens;
    int coinsEarned = 0;         // rises of the stored coins, summed
    int coinsSpent = 0;          // falls of the stored coins, summed
    int keysCollected = 0;       // rises of the stored keys
    int keysSpent = 0;           // falls (the prize box takes them all)
    int prizeBoxesOpened = 0;
    int moveSpeedUpgrades = 0;   // levels the stored movement speed rose by
    int attackSpeedUpgrades = 0; // levels the stored attack speed rose by
    int itemsBought = 0;         // shop items bought for coins
    int itemCoinsSpent = 0;      // coins those cost (part of coinsSpent)
    int spins = 0;               // lucky-spin spins, free and for ads
    int freeSpins = 0;           // of those, the free ones
    int spinCoinsWon = 0;        // coins the spins paid (part of coinsEarned)
    int spinItemsWon = 0;        // shop items the spins gave
    // Ads that went on screen, by placement ("win", "shop", ...; the app-open
    // splash as "app_open", the banner as "banner"), and the rewarded requests'
    // answers: granted (watched to the reward, or free with ads off) or not.
    std::map<std::string, int> adsShown;
    int adRewardsGranted = 0;
    int adRewardsRefused = 0;
    // Seconds from the start of play to the first death in it (any character); < 0 when nobody died.
    double firstKillSeconds = -1;
    // Deaths in play by what killed them: "player hands", "player melee", "player gun" (the player's
    // kills by its weapon), "seeker bots", "hider bots" (the bots' kills, the player's own death among them).
    std::map<std::string, int> deaths;
    std::string skill;           // the autopilot's grade ("low", "mid", "high"); empty without one

    // "win", "loss", "timeout"; "Seeker", "Hider".
    static const char* ResultName(Result r);
    static const char* RoleName(Team t);
    static std::optional<Result> ResultFromName(const std::string& name);

    // One line of JSON without its newline; seconds are rounded to milliseconds.
    std::string ToJsonLine() const;
    // Reads a line ToJsonLine wrote; absent when it is not one (a field
    // missing or of another type, an unknown role or result).
    static std::optional<GameRecordTarnwick> FromJsonLine(const std::string& line);
    int AdsShownTotal() const;
    // The line the run prints for the game.
    std::string Describe() const;
};
