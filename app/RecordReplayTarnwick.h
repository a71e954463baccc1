#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "app/ReplayFileTarnwick.h"
#include "engine/core/Clock.h"

namespace engine {
class Engine;
class InputSystem;
}  // namespace engine
class RunRecorderTarnwick;
class RunReplayTarnwick;

// The run's side of --record and --replay, step by step as the run starts and stops. Recording:
// the header is written once the store is open (it keeps the stored progress the game starts
// from, the options that change play and the data files read at start). Replaying: the recording
// is read and checked before anything opens, the options become the recorded ones, the stored
// progress and data files go to a temporary folder (the player's own are never touched), and at
// the end the run says how the replay went.
class RecordReplayTarnwick {
public:
    RecordReplayTarnwick();
    ~RecordReplayTarnwick();

    bool recording() const { return recorder_ != nullptr; }
    bool replaying() const { return replay_ != nullptr; }

    // Before anything opens. Replay: reads and checks the file and rewrites `o` to the recorded
    // game (a refusal is said on stderr and its exit code returned). Record: nothing yet.
    std::optional<int> Prepare(AppOptions& o, const std::filesystem::path& contentRoot);
    // The engine's clock: a replay's recorded times, a recording window's rounded real clock; null: the default.
    std::unique_ptr<engine::Clock> MakeClock(bool window);
    // Replay: the data folder to use (a temporary one), else `dataDir`.
    std::string DataFolder(const std::string& dataDir) const;
    // Record: keeps the stored progress as the game finds it, before any manager reads or writes it.
    void KeepStartingStore();
    // Replay: installs a memory store holding the recorded progress (instead of opening a file).
    void InstallReplayStore(engine::Engine& engine);
    // Before the main scene is built: the wall clock. A recording's follows its frames from now (as a
    // headless run's does), so its replay, set to the same start, sees the same dates. False: untouched.
    bool SetWallClock();
    // Replay: whether the recorded run had a window (its levels dressed, its music drawn); else `window`.
    bool PlayedInWindow(bool window) const;
    // Once the store is open and the window (or none) is up: writes the header / starts feeding.
    // False when the recording cannot be written (said on stderr).
    bool Start(engine::Engine& engine, engine::InputSystem& input, const AppOptions& o,
               const std::filesystem::path& contentRoot, const std::string& dataDir, bool window);
    // Frames a replay runs (its last recorded one); absent when not replaying.
    std::optional<long> ReplayFrames() const;
    // After the frames: the end of the recording, or the replay's outcome on stdout / stderr. The exit code.
    int Finish(int code);

private:
    std::unique_ptr<RunRecorderTarnwick> recorder_;
    std::unique_ptr<RunReplayTarnwick> replay_;
    std::string recordPath_, replayPath_;
    std::filesystem::path tempDir_;
    std::int64_t wallClockStartNs_ = 0;
    std::vector<std::pair<std::string, ReplayFileTarnwick::StoreValue>> startingStore_;
};
