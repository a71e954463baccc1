/*
 * Turns one game's record into text and back: a line of JSON for the report and a plain line for
 * the console. ToJsonLine and FromJsonLine mirror each other key by key, so a field added to one
 * needs its counterpart in the other. Both output forms take the result and role words from the
 * same name functions. Reading gives a whole record or nothing, never one filled in part.
 */
#include "app/GameRecordTarnwick.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace {
// Rounds to the nearest thousandth: 12.34567 becomes 12345.67, then 12346, then 12.346.
double Milliseconds(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }
}  // namespace

const char* GameRecordTarnwick::ResultName(Result r) {
    switch (r) {
        case Result::Win: return "win";
        case Result::Loss: return "loss";
        case Result::Timeout: return "timeout";
    }
    // Reached only by a value outside the enumerators; such a record is written as a loss.
    return "loss";
}

const char* GameRecordTarnwick::RoleName(Team t) { return t == Team::Seeker ? "Seeker" : "Hider"; }

// Compares with what ResultName writes, so the words are kept in one place and the match is exact.
// A result added to the enum must join this list as well, or its lines cannot be read back.
std::optional<GameRecordTarnwick::Result> GameRecordTarnwick::ResultFromName(const std::string& name) {
    for (Result r : {Result::Win, Result::Loss, Result::Timeout})
        if (name == ResultName(r)) return r;
    return std::nullopt;
}

std::string GameRecordTarnwick::ToJsonLine() const {
    // An ordered object: the fields read in the order a person reads the game.
    nlohmann::ordered_json j;
    j["game"] = game;
    j["level"] = level;
    j["sceneId"] = sceneId;
    j["role"] = RoleName(role);
    j["result"] = ResultName(result);
    j["gameSeconds"] = Milliseconds(gameSeconds);
    j["frames"] = frames;
    j["playerKills"] = playerKills;
    // A list of pairs that each start with a string becomes a JSON object, not an array, which is
    // why FromJsonLine can look the counts up by key.
    j["botsLeft"] = {{"Seeker", seekersLeft}, {"Hider", hidersLeft}};
    j["itemsCollected"] = itemsCollected;
    j["botStuckSeconds"] = Milliseconds(botStuckSeconds);
    j["botSeconds"] = Milliseconds(botSeconds);
    j["revives"] = revives;
    j["screens"] = screens;
    j["coinsEarned"] = coinsEarned;
    j["coinsSpent"] = coinsSpent;
    j["keysCollected"] = keysCollected;
    j["keysSpent"] = keysSpent;
    j["prizeBoxesOpened"] = prizeBoxesOpened;
    j["upgradesBought"] = {{"MoveSpeed", moveSpeedUpgrades}, {"AttackSpeed", attackSpeedUpgrades}};
    j["shop"] = {{"itemsBought", itemsBought}, {"coinsSpent", itemCoinsSpent}};
    j["spins"] = {{"total", spins}, {"free", freeSpins}, {"coinsWon", spinCoinsWon}, {"itemsWon", spinItemsWon}};
    j["ads"] = {{"shown", adsShown}, {"rewardsGranted", adRewardsGranted}, {"rewardsRefused", adRewardsRefused}};
    // Every negative value is written as -1 without rounding: -0.0001 would round to zero and read
    // as a death at the very start.
    j["firstKillSeconds"] = firstKillSeconds < 0 ? -1.0 : Milliseconds(firstKillSeconds);
    j["deaths"] = deaths;
    // The key is left out when there is no grade, and FromJsonLine then leaves the field empty.
    if (!skill.empty()) j["skill"] = skill;
    return j.dump();
}

std::optional<GameRecordTarnwick> GameRecordTarnwick::FromJsonLine(const std::string& line) {
    // The false turns parse exceptions off: malformed text gives a discarded value, tested on the
    // next line, so this call can stay outside the try.
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    GameRecordTarnwick r;
    // A missing key makes at() throw and a value of the wrong kind makes get() throw. Both errors
    // derive from the exception caught below, which drops the half-filled record.
    try {
        r.game = j.at("game").get<int>();
        r.level = j.at("level").get<int>();
        r.sceneId = j.at("sceneId").get<int>();
        const std::string role = j.at("role").get<std::string>();
        // Checked before the mapping, which would otherwise take any unknown word for a hider.
        if (role != "Seeker" && role != "Hider") return std::nullopt;
        r.role = role == "Seeker" ? Team::Seeker : Team::Hider;
        const auto result = ResultFromName(j.at("result").get<std::string>());
        if (!result) return std::nullopt;
        r.result = *result;
        r.gameSeconds = j.at("gameSeconds").get<double>();
        r.frames = j.at("frames").get<long>();
        r.playerKills = j.at("playerKills").get<int>();
        r.seekersLeft = j.at("botsLeft").at("Seeker").get<int>();
        r.hidersLeft = j.at("botsLeft").at("Hider").get<int>();
        r.itemsCollected = j.at("itemsCollected").get<int>();
        r.botStuckSeconds = j.at("botStuckSeconds").get<double>();
        r.botSeconds = j.at("botSeconds").get<double>();
        r.revives = j.at("revives").get<int>();
        r.screens = j.at("screens").get<std::vector<std::string>>();
        r.coinsEarned = j.at("coinsEarned").get<int>();
        r.coinsSpent = j.at("coinsSpent").get<int>();
        r.keysCollected = j.at("keysCollected").get<int>();
        r.keysSpent = j.at("keysSpent").get<int>();
        r.prizeBoxesOpened = j.at("prizeBoxesOpened").get<int>();
        r.moveSpeedUpgrades = j.at("upgradesBought").at("MoveSpeed").get<int>();
        r.attackSpeedUpgrades = j.at("upgradesBought").at("AttackSpeed").get<int>();
        // Reports written before the shop and the spin had these: absent reads as none.
        if (j.contains("shop")) {
            r.itemsBought = j.at("shop").at("itemsBought").get<int>();
            r.itemCoinsSpent = j.at("shop").at("coinsSpent").get<int>();
        }
        if (j.contains("spins")) {
            r.spins = j.at("spins").at("total").get<int>();
            r.freeSpins = j.at("spins").at("free").get<int>();
            r.spinCoinsWon = j.at("spins").at("coinsWon").get<int>();
            r.spinItemsWon = j.at("spins").at("itemsWon").get<int>();
        }
        if (j.contains("ads")) {
            r.adsShown = j.at("ads").at("shown").get<std::map<std::string, int>>();
            r.adRewardsGranted = j.at("ads").at("rewardsGranted").get<int>();
            r.adRewardsRefused = j.at("ads").at("rewardsRefused").get<int>();
        }
        // These keys are optional one by one; without them the record keeps its defaults: -1, no
        // deaths, no grade.
        if (j.contains("firstKillSeconds")) r.firstKillSeconds = j.at("firstKillSeconds").get<double>();
        if (j.contains("deaths")) r.deaths = j.at("deaths").get<std::map<std::string, int>>();
        if (j.contains("skill")) r.skill = j.at("skill").get<std::string>();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    return r;
}

int GameRecordTarnwick::AdsShownTotal() const {
    int n = 0;
    for (const auto& [placement, count] : adsShown) n += count;
    return n;
}

std::string GameRecordTarnwick::Describe() const {
    char line[640];
    // The arguments must keep the order and types of the format. Text beyond 639 characters is cut
    // off, not overrun. Rewards print as granted of answered: 2 granted and 1 refused give "2 of
    // 3".
    std::snprintf(line, sizeof line,
                  "game %d: level %d (scene %d) as %s: %s after %.1f s (%ld frames); kills %d, bots left: %d seekers, "
                  "%d hiders; items %d; bots stuck %.1f of %.1f bot-seconds; revives %d; coins +%d -%d, keys +%d -%d, "
                  "prize boxes %d, upgrades %d move speed %d attack speed; shop items %d for %d coins; spins %d (%d free) "
                  "won %d coins %d items; ads %d, rewards %d of %d; %zu screens",
                  game, level, sceneId, RoleName(role), ResultName(result), gameSeconds, frames, playerKills,
                  seekersLeft, hidersLeft, itemsCollected, botStuckSeconds, botSeconds, revives, coinsEarned,
                  coinsSpent, keysCollected, keysSpent, prizeBoxesOpened, moveSpeedUpgrades, attackSpeedUpgrades,
                  itemsBought, itemCoinsSpent, spins, freeSpins, spinCoinsWon, spinItemsWon, AdsShownTotal(),
                  adRewardsGranted, adRewardsGranted + adRewardsRefused, screens.size());
    return line;
}
