/*
 * Turns the records of finished games into lines of text. Lines walks records_ several times, once
 * for each group of figures: results by side, coins and upgrades, pauses, ads, then results by
 * scene. It calls MedianGameSeconds and StuckShare for the overall time figures. Nothing is kept
 * between calls, so each one sums the records afresh.
 */
#include "app/AutoplaySummaryTarnwick.h"

#include <map>

#include <algorithm>
#include <cstdio>
#include <map>

namespace {
struct Counts {
    int games = 0, wins = 0, losses = 0, timeouts = 0;
    // games rises whatever the result, so it is the total that the other three are parts of.
    void Add(GameRecordTarnwick::Result r) {
        ++games;
        if (r == GameRecordTarnwick::Result::Win) ++wins;
        if (r == GameRecordTarnwick::Result::Loss) ++losses;
        if (r == GameRecordTarnwick::Result::Timeout) ++timeouts;
    }
    // Gives, for example, "as Hider: 5 games, 3 wins, 2 losses, 0 timeouts". snprintf cuts the
    // text at 159 characters, so labels have to be short.
    std::string Say(const char* label) const {
        char line[160];
        std::snprintf(line, sizeof line, "%s: %d games, %d wins, %d losses, %d timeouts", label, games, wins, losses,
                      timeouts);
        return line;
    }
};
}  // namespace

// Sorts a copy, so records_ keeps its order. With 10, 20, 40 and 90 seconds n is 4 and the answer
// is (20 + 40) / 2 = 30; with five games it is the third.
double AutoplaySummaryTarnwick::MedianGameSeconds() const {
    if (records_.empty()) return 0.0;
    std::vector<double> s;
    for (const auto& r : records_) s.push_back(r.gameSeconds);
    std::sort(s.begin(), s.end());
    const std::size_t n = s.size();
    return n % 2 ? s[n / 2] : (s[n / 2 - 1] + s[n / 2]) / 2.0;
}

// Divides the sums instead of averaging the games, so long games weigh more: 10 of 100 seconds and
// 0 of 300 give 10 / 400 = 0.025, not 0.05.
double AutoplaySummaryTarnwick::StuckShare() const {
    double stuck = 0, played = 0;
    for (const auto& r : records_) {
        stuck += r.botStuckSeconds;
        played += r.botSeconds;
    }
    return played > 0 ? stuck / played : 0.0;
}

std::vector<std::string> AutoplaySummaryTarnwick::Lines() const {
    Counts all, seeker, hider;
    double played = 0;
    for (const auto& r : records_) {
        all.Add(r.result);
        (r.role == Team::Seeker ? seeker : hider).Add(r.result);
        played += r.botSeconds;
    }
    int earned = 0, spent = 0, keys = 0, keysSpent = 0, boxes = 0, move = 0, attack = 0, revives = 0;
    int bought = 0, itemCoins = 0, spins = 0, freeSpins = 0, spinCoins = 0, spinItems = 0;
    for (const auto& r : records_) {
        earned += r.coinsEarned;
        spent += r.coinsSpent;
        keys += r.keysCollected;
        keysSpent += r.keysSpent;
        boxes += r.prizeBoxesOpened;
        move += r.moveSpeedUpgrades;
        attack += r.attackSpeedUpgrades;
        revives += r.revives;
        bought += r.itemsBought;
        itemCoins += r.itemCoinsSpent;
        spins += r.spins;
        freeSpins += r.freeSpins;
        spinCoins += r.spinCoinsWon;
        spinItems += r.spinItemsWon;
    }
    char line[360];
    std::snprintf(line, sizeof line,
                  "%s; coins earned %d, spent %d; keys collected %d, spent %d; prize boxes opened %d; upgrades bought "
                  "%d move speed, %d attack speed; revives %d",
                  all.Say("summary").c_str(), earned, spent, keys, keysSpent, boxes, move, attack, revives);
    std::vector<std::string> lines{line, seeker.Say("as Seeker"), hider.Say("as Hider")};
    std::snprintf(line, sizeof line,
                  "shop: %d items bought for %d coins; lucky spin: %d spins (%d free), won %d coins and %d items", bought,
                  itemCoins, spins, freeSpins, spinCoins, spinItems);
    lines.emplace_back(line);
    int pauses = 0, pausedGames = 0, pausesGoneHome = 0, ratePrompts = 0;
    for (const auto& r : records_) {
        // A pause is the settings screen asked for while the HUD is up, before the game's result or home.
        bool inPlay = false, pausedHere = false, paused = false;
        // GamePlayGUI, SettingGUI, HomeGUI counts one pause left for home. A second GamePlayGUI
        // before HomeGUI clears pausedHere, so that pause counts as resumed. paused stays set to
        // the end of the record, so several pauses make one paused game.
        for (const std::string& name : r.screens) {
            if (name == "GamePlayGUI") {
                inPlay = true;
                pausedHere = false;
            } else if (name == "SettingGUI" && inPlay) {
                ++pauses;
                pausedHere = paused = true;
            } else if (name == "WinGUI" || name == "LoseGUI") {
                inPlay = pausedHere = false;
            } else if ((name == "HomeGUI" || name == "PrizeGUI") && inPlay) {
                if (pausedHere) ++pausesGoneHome;
                inPlay = pausedHere = false;
            }
            // Stands outside the chain above, so a prompt counts both in and out of play.
            if (name == "RateGUI") ++ratePrompts;
        }
        pausedGames += paused;
    }
    std::snprintf(line, sizeof line, "pauses: %d in %d games, %d of them left for home; rate prompts: %d", pauses,
                  pausedGames, pausesGoneHome, ratePrompts);
    lines.emplace_back(line);
    // The map sorts placements by name, so the list does not depend on the order of the games.
    std::map<std::string, int> shown;
    int adsTotal = 0, granted = 0, refused = 0;
    for (const auto& r : records_) {
        for (const auto& [placement, count] : r.adsShown) shown[placement] += count;
        adsTotal += r.AdsShownTotal();
        granted += r.adRewardsGranted;
        refused += r.adRewardsRefused;
    }
    std::string perPlacement;
    for (const auto& [placement, count] : shown)
        perPlacement += (perPlacement.empty() ? "" : ", ") + placement + " " + std::to_string(count);
    // Built as a string and not in `line`, because the list of placements has no fixed length.
    lines.push_back("ads: " + std::to_string(adsTotal) + " shown" + (perPlacement.empty() ? "" : " (" + perPlacement + ")") +
                    "; rewarded requests: " + std::to_string(granted) + " granted, " + std::to_string(refused) +
                    " not granted");
    std::snprintf(line, sizeof line, "median game: %.1f s", MedianGameSeconds());
    lines.emplace_back(line);
    std::snprintf(line, sizeof line, "bots stuck: %.1f%% of %.1f bot-seconds in play", StuckShare() * 100.0, played);
    lines.emplace_back(line);
    // Each level scene the run met, in build order: whether it was won and lost, on which side.
    struct Scene {
        Counts all, seeker, hider;
        double stuck = 0, played = 0;
    };
    std::map<int, Scene> scenes;
    for (const auto& r : records_) {
        // The first record of a scene creates its entry with all counts at zero; the map then
        // yields scenes by ascending id.
        Scene& sc = scenes[r.sceneId];
        sc.all.Add(r.result);
        (r.role == Team::Seeker ? sc.seeker : sc.hider).Add(r.result);
        sc.stuck += r.botStuckSeconds;
        sc.played += r.botSeconds;
    }
    for (const auto& [id, sc] : scenes) {
        const std::string label = "scene " + std::to_string(id);
        // Timeouts show only in the scene's total, so the wins and losses of both sides can add up
        // to less than its games. A scene without bot time gets 0 instead of a division by zero.
        std::snprintf(line, sizeof line, "%s; as Seeker %d wins, %d losses; as Hider %d wins, %d losses; bots stuck %.1f%%",
                      sc.all.Say(label.c_str()).c_str(), sc.seeker.wins, sc.seeker.losses, sc.hider.wins,
                      sc.hider.losses, sc.played > 0 ? sc.stuck / sc.played * 100.0 : 0.0);
        lines.emplace_back(line);
    }
    return lines;
}
