#pragma once
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "app/AutoplaySummaryTarnwick.h"
#include "app/GameRecordTarnwick.h"
#include "app/PickUpCounterTarnwick.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace FerroExtension::GUI {
class GUIController;
}

class LuckySpinGUITarnwick;
class MaxMediationController;
class ShopGUITarnwick;

// Watches the games of a run and keeps their records. A game's play starts
// when the controller's play begins (StartPlay) and ends when it stops
// (FinishGame); play resumed on the same map after a loss is a revive of the
// same game. It was won when the controller counted a win (the progress
// store's NumLevelPlay grew), else lost. The record stays open after play
// through the screens that follow, and closes when the next game's role is
// started (the role reveal is asked for), or when the next play begins
// without one; then it is reported. Throughout the run it watches the stored
// progress (coins, keys, upgrade levels: rises are earnings, falls spending),
// the screens asked for and the prize boxes opened, and books them on the
// open record. A game past maxGameSeconds of game time is recorded as a
// timeout and left as the settings screen's home button leaves it: the level
// is loaded again and the home screen opens (the prize box at three keys). After `games` records it asks the application to quit (the frame loop
// ends after the frame; the store commits on the way out).
class GameRunRecorderTarnwick : public engine::Behaviour {
public:
    // Settings (set before the first frame).
    long games = 0;  // 0: no limit
    double maxGameSeconds = std::numeric_limits<double>::infinity();
    std::string reportFile;  // empty: no report; else one line appended per game
    bool printLines = true;  // each game's line on stdout
    // Real seconds after play ended with no next game: the record closes anyway and the run stops, with
    // a warning naming the screens still open (a flow stuck on a screen must not hang the run).
    double nextGameSeconds = 120.0;
    // Autoplay: every game on this level record (0-based): between games the stored level is set back to
    // it, so a win does not move the next game on. Below 0: the levels follow as they are won.
    int holdLevel = -1;
    std::string skill;  // the autopilot's grade, written into each record
    // Told after each game's record is kept (benchmarks read memory here); may be empty.
    std::function<void(const GameRecordTarnwick&)> onGame;

    const AutoplaySummaryTarnwick& summary() const { return summary_; }
    // True while a game's play is being recorded.
    bool recording() const { return phase_ == Phase::Playing; }

    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    enum class Phase { BeforeFirst, Playing, AfterPlay };
    void Begin(int mapId);
    void Accumulate();
    void EndPlay(GameRecordTarnwick::Result result);
    void Close();
    void LeaveGame();
    void WatchProgress();
    void WatchPrizeBoxes();
    // Follows the shop's purchases and the lucky spin's prizes once those screens exist.
    void WatchShopScreens();
    Phase phase_ = Phase::BeforeFirst;
    bool wasPlaying_ = false;
    bool done_ = false;       // the last record is kept: the run is quitting
    bool roleAsked_ = false;  // the role reveal was asked for since the last frame
    int playMapId_ = 0;
    int winsAtStart_ = 0;
    double startTime_ = 0;
    long startFrame_ = 0;
    double endedAt_ = 0;  // real time play ended
    GameRecordTarnwick current_;
    // What happened since the last record closed, booked on the next one to close.
    GameRecordTarnwick span_;
    bool progressSeen_ = false;
    int coins_ = 0, keys_ = 0, moveLevel_ = 0, attackLevel_ = 0;
    std::vector<int> boxOpenable_;  // per prize box: 1 openable, 0 opened, -1 not seen on an open screen
    PickUpCounterTarnwick pickUps_;
    // Deaths of the game in play: the characters already counted dead, and the player's kills so far.
    std::vector<int> deadIds_;
    int playerKillsSeen_ = 0;
    void WatchDeaths();
    AutoplaySummaryTarnwick summary_;
    engine::Handle<FerroExtension::GUI::GUIController> screens_;
    engine::EventToken showToken_ = 0;
    engine::Handle<MaxMediationController> ads_;
    engine::EventToken adShownToken_ = 0, adAnswerToken_ = 0;
    engine::Handle<ShopGUITarnwick> shop_;
    engine::Handle<LuckySpinGUITarnwick> spin_;
    engine::EventToken boughtToken_ = 0, spinToken_ = 0;
};
