#pragma once
#include <cstdint>

// A check value of the game's state for a recording: the clock, the stored progress, whether a game
// is in play, and where every character in it stands, faces and how much life it has. Two runs that
// give different values at the same frame have played differently by then. Reads only; draws nothing.
class GameStateCheckTarnwick {
public:
    static std::uint64_t Value();
};
