#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/ReplayFileTarnwick.h"
#include "engine/core/Clock.h"

namespace engine {
class Engine;
class InputSystem;
}  // namespace engine

// Writes a run's recording (--record FILE) as it goes: the header at the start, each frame's inputs
// (and in a window its real time) at the frame's end, a check value whenever a whole second of the
// run's time has passed, and the end when the run stops. Every chunk is flushed at once, so a crash
// keeps all the frames played before it.
class RunRecorderTarnwick {
public:
    RunRecorderTarnwick() = default;
    ~RunRecorderTarnwick();
    RunRecorderTarnwick(const RunRecorderTarnwick&) = delete;
    RunRecorderTarnwick& operator=(const RunRecorderTarnwick&) = delete;

    // Creates the file and writes the header; false with the reason in `why`.
    bool Open(const std::string& path, const ReplayFileTarnwick::Header& header, std::string& why);
    // The engine's clock for a recording in a window: the real clock rounded to whole microseconds,
    // each frame's value kept (a replay gets exactly the same times). Call before Attach; the recorder
    // must outlive the clock's use.
    std::unique_ptr<engine::Clock> MakeClock();
    // Sees every frame's input from here on; detach (or destroy) before the engine goes.
    void Attach(engine::Engine& engine, engine::InputSystem& input);
    void Detach();
    // Writes the end (the number of frames run) and closes the file.
    void Finish();

    // The identity of this build: the version and the executable's build id.
    static std::string BuildIdentity();
    // A digest of every file under the content folder (names and bytes, in name order).
    static std::uint64_t ContentDigest(const std::string& contentRoot);

private:
    class Clock;
    void EndOfFrame();
    void Write(const std::string& chunk);

    std::FILE* file_ = nullptr;
    bool realClock_ = false;
    engine::Engine* engine_ = nullptr;
    engine::InputSystem* input_ = nullptr;
    int hook_ = 0;
    long frame_ = 0;      // frames seen so far
    long idle_ = 0;       // frames since the last one written that had no events
    long lastSecond_ = 0;
    std::uint32_t micros_ = 0;  // this frame's real time
    std::vector<engine::InputEvent> events_;
    bool failed_ = false;
};
