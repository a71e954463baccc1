/*
 * Follows a run frame by frame and turns it into one record per game. Two records are filled side
 * by side: current_ holds what is measured in play, from Begin through Accumulate to EndPlay,
 * while span_ gathers what can also happen between games, such as coins, screens, ads and
 * purchases. Close joins them, empties span_ and hands the result to the summary, the console, the
 * report file and the callback. Some facts arrive through events subscribed to on other objects,
 * the rest by comparing this frame's values with the last, so Update has to run every frame.
 */
#include "app/GameRunRecorderTarnwick.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "autopilot/ScreenButtonsTarnwick.h"
#include "characters/BotTarnwick.h"
#include "characters/PlayerTarnwick.h"
#include "data/DataManagerTarnwick.h"
#include "data/LevelDataVelmora.h"
#include "data/WeaponDataTarnwick.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/vocabulary/ConstantsTarnwick.h"
#include "game/vocabulary/GUINamesTarnwick.h"
#include "game/GameCharactersControllerTarnwick.h"
#include "game/GamePlayControllerTarnwick.h"
#include "game/MapTarnwick.h"
#include "screens/framework/GUIController.h"
#include "screens/LuckySpinGUITarnwick.h"
#include "screens/ShopGUITarnwick.h"
#include "services/MaxMediationController.h"

namespace {
// The prize box screen's boxes are named "Box0" up to this many.
constexpr int kPrizeBoxes = 9;
}  // namespace

// Without a screen controller nothing is subscribed to, the ad events included, and screens_ stays
// empty, so the shop and spin screens are not followed either.
void GameRunRecorderTarnwick::Start() {
    auto* screens = FerroExtension::GUI::GUIController::Ins();
    if (!screens) return;
    screens_ = screens;
    showToken_ = screens->OnShowRequested.Add([this](const std::string& name) {
        span_.screens.push_back(name);
        if (name == GUINamesTarnwick::ShowRole) roleAsked_ = true;
    });
    if (MaxMediationController* ads = MaxMediationController::Ins()) {
        ads_ = ads;
        // Banners are counted under one key whatever their placement; other ads are counted under
        // the placement they came with.
        adShownToken_ = ads->OnAdDisplayed.Add([this](AdKindTarnwick kind, const std::string& placement) {
            ++span_.adsShown[kind == AdKindTarnwick::Banner ? std::string("banner") : placement];
        });
        adAnswerToken_ = ads->OnRewardedAnswered.Add([this](const std::string&, bool granted) {
            ++(granted ? span_.adRewardsGranted : span_.adRewardsRefused);
        });
    }
}

// The subscribed callbacks capture this recorder, so each is removed before it goes away. The
// handles are asked first because the other objects may already be gone.
void GameRunRecorderTarnwick::OnDestroy() {
    if (auto* screens = screens_.Get()) screens->OnShowRequested.Remove(showToken_);
    if (MaxMediationController* ads = ads_.Get()) {
        ads->OnAdDisplayed.Remove(adShownToken_);
        ads->OnRewardedAnswered.Remove(adAnswerToken_);
    }
    if (ShopGUITarnwick* shop = shop_.Get()) shop->OnBought.Remove(boughtToken_);
    if (LuckySpinGUITarnwick* spin = spin_.Get()) spin->OnSpin.Remove(spinToken_);
    showToken_ = 0;
}

// The watchers run before the phase switch, so that a change seen in this frame is already in
// span_ if the switch closes the record.
void GameRunRecorderTarnwick::Update() {
    if (done_) return;
    WatchShopScreens();
    WatchProgress();
    WatchPrizeBoxes();
    GamePlayControllerTarnwick* controller = GamePlayControllerTarnwick::Ins();
    if (!controller) return;
    // Held only outside play, so the level counter stays untouched during a game and is back in
    // place before Begin reads it for the next one.
    if (holdLevel >= 0 && !controller->IsPlaying)
        if (DataManagerTarnwick* data = DataManagerTarnwick::Ins(); data && data->CurrentLevel() != holdLevel)
            data->SetCurrentLevel(holdLevel);
    MapTarnwick* map = controller->CurrentMap.Get();
    const int mapId = map ? map->GetInstanceID() : 0;
    // True only in the frame where play goes from off to on. wasPlaying_ is updated right after,
    // so a branch that needs this edge must use it in the same frame.
    const bool playBegins = controller->IsPlaying && !wasPlaying_ && map;
    wasPlaying_ = controller->IsPlaying;
    switch (phase_) {
        // Close returns to this phase too, so it covers the wait before each game and not just the
        // first.
        case Phase::BeforeFirst:
            roleAsked_ = false;  // the first game's own role reveal
            if (playBegins) Begin(mapId);
            break;
        case Phase::Playing:
            // A changed map ends the game even if the controller is playing again by now. The win
            // count decides the result: 4 at the start and 5 here is a win, still 4 is a loss.
            if (!controller->IsPlaying || mapId != playMapId_) {
                DataManagerTarnwick* data = DataManagerTarnwick::Ins();
                const bool won = data && data->NumLevelPlay > winsAtStart_;
                EndPlay(won ? GameRecordTarnwick::Result::Win : GameRecordTarnwick::Result::Loss);
                break;
            }
            roleAsked_ = false;
            Accumulate();
            // Measured in game time, so a paused or slowed clock delays the limit. With the
            // default of infinity the test is never true.
            if (engine::Time::timeAsDouble() - startTime_ > maxGameSeconds) {
                // The counts are taken before LeaveGame has the level loaded again. The Timeout
                // result also keeps the revive case below from resuming this game, since that
                // accepts only a loss.
                EndPlay(GameRecordTarnwick::Result::Timeout);
                LeaveGame();
            }
            break;
        case Phase::AfterPlay:
            // Neither Begin nor Close runs here, so the start time, the counted deaths and span_
            // carry on, and the next EndPlay overwrites the result and the final counts.
            if (playBegins && mapId == playMapId_ && current_.result == GameRecordTarnwick::Result::Loss) {
                // The lose screen's revive: the same game plays on.
                ++current_.revives;
                phase_ = Phase::Playing;
                roleAsked_ = false;
                break;
            }
            if (roleAsked_ || playBegins) {
                // The next game's role reveal and what came after it belong to the next record.
                std::vector<std::string> next;
                // Looks from the back for the latest role reveal and cuts there: of Home,
                // ShowRole, X, the closing record keeps Home and the next one gets ShowRole and X.
                // A reverse iterator's base() lies one past its element, hence the std::prev.
                if (roleAsked_)
                    for (auto it = span_.screens.rbegin(); it != span_.screens.rend(); ++it)
                        if (*it == GUINamesTarnwick::ShowRole) {
                            next.assign(std::prev(it.base()), span_.screens.end());
                            span_.screens.erase(std::prev(it.base()), span_.screens.end());
                            break;
                        }
                roleAsked_ = false;
                // Close empties span_, so the screens set aside are put back only afterwards. If
                // play has already begun, Begin must run now, because the edge in playBegins does
                // not come again.
                Close();
                span_.screens = std::move(next);
                if (playBegins && !done_) Begin(mapId);
                break;
            }
            // Uses the unscaled clock, so the wait runs out even while game time stands still.
            if (engine::Time::unscaledTimeAsDouble() - endedAt_ > nextGameSeconds) {
                std::string open;
                if (auto* screens = screens_.Get())
                    for (const auto& [name, gui] : screens->listGuis)
                        if (gui.Get() && gui->isOpenning) open += (open.empty() ? "" : ", ") + name;
                engine::Debug::LogWarning("autoplay: no next game " + std::to_string(nextGameSeconds) +
                                          " s after game " + std::to_string(current_.game) +
                                          "; screens open: " + (open.empty() ? "none" : open) +
                                          "; the run stops");
                Close();
                // The way round is stuck: the run ends short of its games rather than hang.
                engine::Application::Quit();
                done_ = true;
            }
            break;
    }
}

// Books the difference from the previous frame: coins going 100, 150, 120 give 50 earned and 30
// spent. A rise and a fall within one frame show only as their net change.
void GameRunRecorderTarnwick::WatchProgress() {
    DataManagerTarnwick* data = DataManagerTarnwick::Ins();
    if (!data || !data->IsDataLoaded) return;
    const int coins = data->Coin(), keys = data->Key();
    const int move = data->MoveSpeedLevel(), attack = data->AttackSpeedLevel();
    // The first reading after the data has loaded is only a baseline; otherwise the whole stored
    // balance would count as earned.
    if (progressSeen_) {
        if (coins > coins_) span_.coinsEarned += coins - coins_;
        if (coins < coins_) span_.coinsSpent += coins_ - coins;
        if (keys > keys_) span_.keysCollected += keys - keys_;
        if (keys < keys_) span_.keysSpent += keys_ - keys;
        if (move > moveLevel_) span_.moveSpeedUpgrades += move - moveLevel_;
        if (attack > attackLevel_) span_.attackSpeedUpgrades += attack - attackLevel_;
    }
    progressSeen_ = true;
    coins_ = coins;
    keys_ = keys;
    moveLevel_ = move;
    attackLevel_ = attack;
}

void GameRunRecorderTarnwick::WatchShopScreens() {
    // Both screens are made on first use and kept: each is followed from the frame it exists.
    auto* screens = screens_.Get();
    if (!screens) return;
    auto find = [screens](const std::string& name) -> FerroExtension::GUI::BaseGUI* {
        auto it = screens->listGuis.find(name);
        return it == screens->listGuis.end() ? nullptr : it->second.Get();
    };
    // Subscribes once per screen object: while the handle holds, the lookup is skipped, as a
    // second subscription would count each purchase twice. The lucky spin below works the same
    // way.
    if (!shop_.Get())
        if (auto* shop = dynamic_cast<ShopGUITarnwick*>(find(GUINamesTarnwick::Shop))) {
            shop_ = engine::Handle<ShopGUITarnwick>(shop);
            boughtToken_ = shop->OnBought.Add([this](const std::shared_ptr<ShopDataTarnwick>&, int price) {
                ++span_.itemsBought;
                span_.itemCoinsSpent += price;
            });
        }
    if (!spin_.Get())
        if (auto* spin = dynamic_cast<LuckySpinGUITarnwick*>(find(GUINamesTarnwick::LuckySpin))) {
            spin_ = engine::Handle<LuckySpinGUITarnwick>(spin);
            spinToken_ = spin->OnSpin.Add([this](const LuckySpinGUITarnwick::Prize& prize) {
                ++span_.spins;
                span_.freeSpins += prize.free ? 1 : 0;
                span_.spinCoinsWon += prize.coins;
                span_.spinItemsWon += prize.item ? 1 : 0;
            });
        }
}

void GameRunRecorderTarnwick::WatchPrizeBoxes() {
    // Only an open prize box screen is looked into (the boxes are found by name, a walk of its tree).
    FerroExtension::GUI::BaseGUI* prize = nullptr;
    if (auto* screens = screens_.Get())
        if (auto it = screens->listGuis.find(GUINamesTarnwick::Prize); it != screens->listGuis.end())
            prize = it->second.Get();
    if (!prize || !prize->isOpenning || !prize->gameObject()->activeInHierarchy()) {
        // Forgets the boxes while the screen is closed, so that a box found already opened next
        // time goes from -1 to 0 and is not counted.
        boxOpenable_.assign(kPrizeBoxes, -1);
        return;
    }
    // Matters when the very first look finds the screen open: the vector is still empty then, and
    // the loop indexes all nine entries.
    boxOpenable_.resize(kPrizeBoxes, -1);
    for (int i = 0; i < kPrizeBoxes; ++i) {
        engine::Button* box = ScreenButtonsTarnwick::Find(GUINamesTarnwick::Prize, "Box" + std::to_string(i));
        if (!box || !box->gameObject()->activeInHierarchy()) {
            boxOpenable_[i] = -1;
            continue;
        }
        // Only the step from 1 to 0 counts: the readings -1, 1, 0, 0 make one opened box.
        const int openable = box->interactable() ? 1 : 0;
        // A box goes from openable to opened once per deal; a new deal makes it openable again.
        if (boxOpenable_[i] == 1 && openable == 0) ++span_.prizeBoxesOpened;
        boxOpenable_[i] = openable;
    }
}

// Called only from Update, with a controller and a map present. It resets what is measured in play
// but leaves span_ alone, which already holds what happened before play and belongs to this game's
// record.
void GameRunRecorderTarnwick::Begin(int mapId) {
    GamePlayControllerTarnwick* controller = GamePlayControllerTarnwick::Ins();
    DataManagerTarnwick* data = DataManagerTarnwick::Ins();
    current_ = GameRecordTarnwick{};
    // Numbered from the records already kept, so the previous game must be closed first: after
    // three records this is game 4.
    current_.game = static_cast<int>(summary_.records().size()) + 1;
    current_.level = data ? data->CurrentLevel() : 0;
    current_.sceneId = controller->CurrentLevelData ? controller->CurrentLevelData->SceneId : 0;
    if (PlayerTarnwick* player = controller->CurrentPlayer()) current_.role = player->CurrentTeam;
    winsAtStart_ = data ? data->NumLevelPlay : 0;
    startTime_ = engine::Time::timeAsDouble();
    startFrame_ = engine::Time::frameCount();
    playMapId_ = mapId;
    current_.skill = skill;
    deadIds_.clear();
    playerKillsSeen_ = 0;
    pickUps_.Begin(controller->CurrentMap.Get());
    phase_ = Phase::Playing;
}

// Finds characters newly dead since the last look and books each under a cause. deadIds_ makes
// repeated calls harmless, which matters because a timeout runs this twice in one frame, from
// Accumulate and from EndPlay.
void GameRunRecorderTarnwick::WatchDeaths() {
    GamePlayControllerTarnwick* controller = GamePlayControllerTarnwick::Ins();
    GameCharactersControllerTarnwick* roster = controller->CharactersController();
    PlayerTarnwick* player = controller->CurrentPlayer();
    if (!roster) return;
    // The player's kills show as its count rises; every other death is a bot's doing, by the bots of the
    // other side (shots strike only the other side).
    const int playerKills = player ? player->killsThisGame : 0;
    // Never negative: if the player's count falls from 3 to 1, no kill is booked and counting goes
    // on from 1.
    int newByPlayer = std::max(0, playerKills - playerKillsSeen_);
    playerKillsSeen_ = playerKills;
    std::vector<CharacterTarnwick*> everyone;
    for (const auto* bots : {&roster->createdSeekerBots, &roster->createdHiderBots})
        for (BotTarnwick* bot : *bots) everyone.push_back(bot);
    if (player) everyone.push_back(player);
    for (CharacterTarnwick* c : everyone) {
        if (!c) continue;
        if (c->IsAlive) {
            // Revived: a later death counts again.
            std::erase(deadIds_, c->GetInstanceID());
            continue;
        }
        const int id = c->GetInstanceID();
        if (std::find(deadIds_.begin(), deadIds_.end(), id) != deadIds_.end()) continue;
        deadIds_.push_back(id);
        if (current_.firstKillSeconds < 0) current_.firstKillSeconds = engine::Time::timeAsDouble() - startTime_;
        std::string cause;
        // The player's new kills are handed to the first new dead of the other side. If the count
        // rose by one and two such characters died in the same frame, one goes to the player and
        // one to the bots. Which is which does not matter, as only totals per cause are kept.
        if (c != player && newByPlayer > 0 && player && c->CurrentTeam != player->CurrentTeam) {
            --newByPlayer;
            const auto& w = player->curWeaponData;
            cause = player->CurrentTeam == Team::Seeker ? "player hands"
                    : w && w->IsMeele                   ? "player melee"
                                                        : "player gun";
        } else {
            // The cause is the side opposite the dead character, so a dead hider, the player
            // included, counts for the seeker bots.
            cause = c->CurrentTeam == Team::Hider ? "seeker bots" : "hider bots";
        }
        ++current_.deaths[cause];
    }
}

void GameRunRecorderTarnwick::Accumulate() {
    WatchDeaths();
    pickUps_.Poll();
    GamePlayControllerTarnwick* controller = GamePlayControllerTarnwick::Ins();
    GameCharactersControllerTarnwick* roster = controller->CharactersController();
    if (!roster) return;
    const double dt = engine::Time::deltaTime();
    // Adds the frame's length once per living, active bot: three bots in a 0.02 s frame add 0.06
    // bot-seconds.
    for (const auto* bots : {&roster->createdSeekerBots, &roster->createdHiderBots})
        for (BotTarnwick* bot : *bots)
            if (bot && bot->isActiving && bot->IsAlive) current_.botSeconds += dt;
}

// May run more than once for a game that was revived, so the totals here are assigned anew rather
// than added to. The values describe the whole game up to the latest end of play.
void GameRunRecorderTarnwick::EndPlay(GameRecordTarnwick::Result result) {
    phase_ = Phase::AfterPlay;
    endedAt_ = engine::Time::unscaledTimeAsDouble();
    // The frame in which play stops does not pass through Accumulate, so pick-ups and, below,
    // deaths are looked at once more, or the last ones would be lost.
    pickUps_.Poll();
    GamePlayControllerTarnwick* controller = GamePlayControllerTarnwick::Ins();
    current_.result = result;
    current_.gameSeconds = engine::Time::timeAsDouble() - startTime_;
    WatchDeaths();
    current_.frames = engine::Time::frameCount() - startFrame_;
    current_.itemsCollected = pickUps_.count();
    if (PlayerTarnwick* player = controller->CurrentPlayer()) current_.playerKills = player->killsThisGame;
    // Set to zero before summing, because each bot carries its own running total and a revived
    // game would otherwise count the earlier part twice.
    current_.botStuckSeconds = 0;
    if (GameCharactersControllerTarnwick* roster = controller->CharactersController()) {
        auto living = [](const std::vector<CharacterTarnwick*>& list) {
            int n = 0;
            for (const CharacterTarnwick* c : list)
                if (c && c->IsAlive && !c->IsPlayer()) ++n;
            return n;
        };
        current_.seekersLeft = living(roster->activingSeekers);
        current_.hidersLeft = living(roster->activingHiders);
        // Goes over the created bots, dead ones included, unlike the counts of the living above.
        for (const auto* bots : {&roster->createdSeekerBots, &roster->createdHiderBots})
            for (const BotTarnwick* bot : *bots)
                if (bot) current_.botStuckSeconds += bot->stuckSeconds;
    }
}

// Completes current_ with the events in span_ and passes it on. A field newly gathered in span_
// has to be copied here too, or the reset below discards it.
void GameRunRecorderTarnwick::Close() {
    current_.screens = std::move(span_.screens);
    current_.coinsEarned = span_.coinsEarned;
    current_.coinsSpent = span_.coinsSpent;
    current_.keysCollected = span_.keysCollected;
    current_.keysSpent = span_.keysSpent;
    current_.prizeBoxesOpened = span_.prizeBoxesOpened;
    current_.moveSpeedUpgrades = span_.moveSpeedUpgrades;
    current_.attackSpeedUpgrades = span_.attackSpeedUpgrades;
    current_.itemsBought = span_.itemsBought;
    current_.itemCoinsSpent = span_.itemCoinsSpent;
    current_.spins = span_.spins;
    current_.freeSpins = span_.freeSpins;
    current_.spinCoinsWon = span_.spinCoinsWon;
    current_.spinItemsWon = span_.spinItemsWon;
    current_.adsShown = std::move(span_.adsShown);
    current_.adRewardsGranted = span_.adRewardsGranted;
    current_.adRewardsRefused = span_.adRewardsRefused;
    // Starts the next record's account at zero; whatever is booked from here on belongs to the
    // next game.
    span_ = GameRecordTarnwick{};
    phase_ = Phase::BeforeFirst;
    summary_.Add(current_);
    if (printLines) {
        std::printf("%s\n", current_.Describe().c_str());
        // Pushes the line out at once, so a reader of piped output sees each game as it ends.
        std::fflush(stdout);
    }
    if (!reportFile.empty()) {
        // Opened for appending at each game, so earlier lines stay. A failure is logged and the
        // run goes on.
        std::ofstream out(reportFile, std::ios::app);
        out << current_.ToJsonLine() << '\n';
        if (!out) engine::Debug::LogError("cannot append to the report " + reportFile);
    }
    if (onGame) onGame(current_);
    // The summary already includes this game: with a limit of 3, the third Close finds three
    // records and quits. A limit of 0 never ends the run here.
    if (games > 0 && static_cast<long>(summary_.records().size()) >= games) {
        engine::Application::Quit();
        done_ = true;  // nothing more is recorded on the way out
    }
}

void GameRunRecorderTarnwick::LeaveGame() {
    GamePlayControllerTarnwick* controller = GamePlayControllerTarnwick::Ins();
    if (!controller) return;
    controller->LoadLevel();
    DataManagerTarnwick* data = DataManagerTarnwick::Ins();
    // Enough stored keys lead to the prize box screen, otherwise to home; without a data manager
    // it is home as well.
    if (auto* screens = screens_.Get())
        screens->ShowGUI(data && data->Key() >= ConstantsTarnwick::KEY_TO_OPEN_BOX ? GUINamesTarnwick::Prize
                                                                                   : GUINamesTarnwick::Home);
}
