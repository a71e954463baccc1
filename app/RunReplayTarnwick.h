#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "app/ReplayFileTarnwick.h"
#include "engine/core/Clock.h"

namespace engine {
class Engine;
class InputSystem;
}  // namespace engine

// Plays a recording back (--replay FILE): each frame gets the recorded inputs in place of any live
// ones (a window's own events and an autopilot's touches are dropped), the clock gives the recorded
// frame times, and at every recorded check the game's check value must match; the first one that
// does not names the frame where play left the recording, and the replay stops there.
class RunReplayTarnwick {
public:
    explicit RunReplayTarnwick(ReplayFileTarnwick::Contents contents);
    ~RunReplayTarnwick();
    RunReplayTarnwick(const RunReplayTarnwick&) = delete;
    RunReplayTarnwick& operator=(const RunReplayTarnwick&) = delete;

    const ReplayFileTarnwick::Contents& contents() const { return contents_; }
    // The recorded frame times; the virtual clock's 1/60 s for a headless recording.
    std::unique_ptr<engine::Clock> MakeClock();
    void Attach(engine::Engine& engine, engine::InputSystem& input);
    void Detach();

    // Frames to run: the last one the file accounts for.
    long frames() const { return contents_.lastFrame; }
    // Set once a check value differed: the frame of that check, and of the last one that matched (0: none).
    long divergedAt() const { return divergedAt_; }
    long lastMatched() const { return lastMatched_; }
    std::size_t checksMatched() const { return matched_; }

private:
    class Clock;
    void EndOfFrame();
    std::uint32_t MicrosOf(long frame) const;

    ReplayFileTarnwick::Contents contents_;
    engine::Engine* engine_ = nullptr;
    engine::InputSystem* input_ = nullptr;
    int hook_ = 0;
    long frame_ = 0;
    std::size_t nextFrame_ = 0;  // index into contents_.frames
    std::size_t nextCheck_ = 0;  // index into contents_.checks
    long divergedAt_ = 0, lastMatched_ = 0;
    std::size_t matched_ = 0;
};
