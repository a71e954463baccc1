#pragma once
#include <functional>
#include <limits>
#include <string>

#include "app/AutoplaySummaryTarnwick.h"
#include "app/GameRecordTarnwick.h"
#include "app/PickUpCounterTarnwick.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

class GameStartStandInTarnwick;

// Watches the games of a run and keeps their records: a game starts when the
// controller's play begins (StartPlay) and ends when it stops (FinishGame),
// won when the controller counted a win (the progress store's NumLevelPlay
// grew), else lost. A game past maxGameSeconds of game time is recorded as a
// timeout and left through the stand-in, which loads the level again. After
// `games` games it asks the application to quit (the frame loop ends after
// the frame; the store commits on the way out).
class GameRunRecorderTarnwick : public engine::Behaviour {
public:
    // Settings (set before the first frame).
    long games = 0;  // 0: no limit
    double maxGameSeconds = std::numeric_limits<double>::infinity();
    engine::Handle<GameStartStandInTarnwick> standIn;  // needed for timeouts; may be null (no timeouts then)
    std::string reportFile;  // empty: no report; else one line appended per game
    bool printLines = true;  // each game's line on stdout
    // Told after each game's record is kept (benchmarks read memory here); may be empty.
    std::function<void(const GameRecordTarnwick&)> onGame;

    const AutoplaySummaryTarnwick& summary() const { return summary_; }
    bool recording() const { return recording_; }

    void Update() override;

private:
    void Begin();
    void Accumulate();
    void End(GameRecordTarnwick::Result result);
    bool recording_ = false;
    bool wasPlaying_ = false;
    int playMapId_ = 0;
    int lastEndedMapId_ = 0;
    int winsAtStart_ = 0;
    double startTime_ = 0;
    long startFrame_ = 0;
    GameRecordTarnwick current_;
    PickUpCounterTarnwick pickUps_;
    AutoplaySummaryTarnwick summary_;
};
