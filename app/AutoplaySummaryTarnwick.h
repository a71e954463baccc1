#pragma once
#include <string>
#include <vector>

#include "app/GameRecordTarnwick.h"

// The end-of-run lines of an autoplay run, from its games' records: games,
// wins, losses and timeouts in all (with the run's coins earned and spent,
// keys collected and spent, prize boxes opened, upgrades bought and revives)
// and per role, the median game length and the share of bot time spent stuck;
// then one line per level scene played: its results in all and per role and
// its bots' stuck share.
class AutoplaySummaryTarnwick {
public:
    void Add(const GameRecordTarnwick& record) { records_.push_back(record); }
    const std::vector<GameRecordTarnwick>& records() const { return records_; }

    // Median of the games' seconds (the mean of the middle two for an even count); 0 without games.
    double MedianGameSeconds() const;
    // Stuck bot-seconds over bot-seconds in play, 0..1; 0 when no bot played.
    double StuckShare() const;
    // The summary, one line per entry, without newlines.
    std::vector<std::string> Lines() const;

private:
    std::vector<GameRecordTarnwick> records_;
};
