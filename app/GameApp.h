#pragma once
#include <functional>

#include "app/AppOptions.h"

class GameRecordTarnwick;

// What a caller inside the process (a benchmark) hears of a run; every member may be empty.
struct GameRunHooks {
    // After each game's record is kept, on the game thread.
    std::function<void(const GameRecordTarnwick&)> onGame;
};

// Runs the game with the given options; returns the process exit code.
int RunGame(const AppOptions& options, const GameRunHooks& hooks = {});

