/*
 * Ties a run of the game to the recording it writes or the one it plays back. Prepare checks a
 * replay file against this build, its content and the given seed, rewrites the options and fills a
 * temporary data folder. The later steps choose the clock, data folder, store and wall clock by
 * whether replay_ or recorder_ is set. KeepStartingStore and SetWallClock have to run before
 * Start, because Start copies what they left in startingStore_ and wallClockStartNs_ into the
 * recording's header. Finish closes the recording and turns the replay's outcome into the exit
 * code.
 */
#include "app/RecordReplayTarnwick.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "app/MainSceneTarnwick.h"
#include "app/RunRecorderTarnwick.h"
#include "app/RunReplayTarnwick.h"
#include "engine/core/Engine.h"
#include "engine/core/WallClock.h"
#include "engine/input/InputSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/render/RenderScene.h"
#include "engine/ui/Screen.h"

namespace fs = std::filesystem;

namespace {
// Names of the data files a recording keeps.
constexpr const char* kRemoteConfigFile = "remote-config";
constexpr const char* kRemoteConfigCacheFile = "remote-config-cache";
constexpr std::uintmax_t kMaxRecordingBytes = 1ull << 30;  // hours of play in a window take a few MiB

// Absent means the file could not be opened; an empty file gives an empty string. Binary mode
// keeps the bytes as they are, which the recording's checksums depend on.
std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The first entry of that name wins. A missing name gives an empty string, so callers cannot tell
// it from an option stored empty.
std::string Option(const ReplayFileTarnwick::Header& h, const std::string& name) {
    for (const auto& [k, v] : h.options)
        if (k == name) return v;
    return {};
}

// Returns the exit code 2, which Prepare passes on; Finish uses 1 for a replay that left its
// recording, so scripts can tell the two apart.
int Refuse(const std::string& file, const std::string& why) {
    std::fprintf(stderr, "tarnwick: cannot replay %s: %s\n", file.c_str(), why.c_str());
    return 2;
}
}  // namespace

RecordReplayTarnwick::RecordReplayTarnwick() = default;

// The replay and the recorder go while the folder still exists. The error_code overload ignores a
// failed removal instead of throwing it out of the destructor. tempDir_ is empty unless Prepare
// got as far as making the folder.
RecordReplayTarnwick::~RecordReplayTarnwick() {
    replay_.reset();
    recorder_.reset();
    if (!tempDir_.empty()) {
        std::error_code ec;
        fs::remove_all(tempDir_, ec);
    }
}

std::optional<int> RecordReplayTarnwick::Prepare(AppOptions& o, const fs::path& contentRoot) {
    // No file is opened yet: the header needs values that are known only by the time Start runs.
    if (!o.record.empty()) {
        recordPath_ = o.record;
        recorder_ = std::make_unique<RunRecorderTarnwick>();
    }
    if (o.replay.empty()) return std::nullopt;
    replayPath_ = o.replay;
    // A device or a pipe could be read for ever: only a file of a sane size is taken.
    std::error_code sizeError;
    // A path that does not exist, or cannot be examined, gives false as well and is refused here.
    if (!fs::is_regular_file(o.replay, sizeError)) return Refuse(o.replay, "it is not a file");
    // When the size cannot be had, file_size returns the largest uintmax_t, so that case is
    // refused too. The message shows the limit in MiB: 1 << 30 shifted right by 20 is 1024.
    if (fs::file_size(o.replay, sizeError) > kMaxRecordingBytes)
        return Refuse(o.replay, "it is larger than a recording can be (" + std::to_string(kMaxRecordingBytes >> 20) + " MiB)");
    const std::optional<std::string> bytes = ReadFile(o.replay);
    if (!bytes) return Refuse(o.replay, "it cannot be read");
    ReplayFileTarnwick::Contents contents = ReplayFileTarnwick::Read(*bytes);
    using Status = ReplayFileTarnwick::Status;
    // Complete and Cut both pass. A cut recording is played as far as it goes, and Finish reports
    // where it ended.
    if (contents.status == Status::NotARecording) return Refuse(o.replay, contents.why);
    if (contents.status == Status::Damaged) return Refuse(o.replay, "it is damaged: " + contents.why);
    const ReplayFileTarnwick::Header& h = contents.header;
    const std::string build = RunRecorderTarnwick::BuildIdentity();
    if (h.build != build)
        return Refuse(o.replay, "it was recorded by another build (" + h.build + "; this is " + build + ")");
    const std::uint64_t digest = RunRecorderTarnwick::ContentDigest(contentRoot.string());
    if (h.contentDigest != digest) {
        char line[160];
        std::snprintf(line, sizeof line, "it was recorded with other content (digest %016llx; %s has %016llx)",
                      static_cast<unsigned long long>(h.contentDigest), contentRoot.string().c_str(),
                      static_cast<unsigned long long>(digest));
        return Refuse(o.replay, line);
    }
    // A seed that contradicts the recording is refused, while the options below are overwritten
    // without a word. Giving the recorded seed again is accepted.
    if (o.seed && *o.seed != h.seed)
        return Refuse(o.replay, "it was recorded with seed " + std::to_string(h.seed) + ", not --seed " +
                                    std::to_string(*o.seed));
    // The recorded game's options.
    o.seed = h.seed;
    // Start stores a flag only when it is on, so a missing entry reads as false and also clears a
    // flag given on the replay's own command line.
    o.autoplay = Option(h, "autoplay") == "1";
    o.dev = Option(h, "dev") == "1";
    o.devUnlockAll = Option(h, "dev-unlock-all") == "1";
    // An empty string means the recording has no such entry, and o keeps its value; converting the
    // empty text would put 0 there.
    if (const std::string games = Option(h, "games"); !games.empty()) o.games = std::atol(games.c_str());
    if (const std::string s = Option(h, "max-game-seconds"); !s.empty()) o.maxGameSeconds = std::atof(s.c_str());
    // The texts' language sizes labels, and the autopilot presses what it sees.
    o.lang = Option(h, "lang");
    // The autopilot plays again in a replay of its games: the same grade and held level record.
    o.autopilotSkill = Option(h, "autopilot-skill").empty() ? o.autopilotSkill : Option(h, "autopilot-skill");
    if (const std::string s = Option(h, "autopilot-level"); !s.empty()) o.autopilotLevel = std::atoi(s.c_str());
    // The ads shown, their draws and their waits are part of the game.
    if (const std::string s = Option(h, "ads"); !s.empty()) o.ads = s;
    if (const std::string s = Option(h, "ad-fill"); !s.empty()) o.adFill = std::atof(s.c_str());
    if (const std::string s = Option(h, "ad-fail"); !s.empty()) o.adFail = std::atof(s.c_str());
    if (const std::string s = Option(h, "ad-load-seconds"); !s.empty()) o.adLoadSeconds = std::atof(s.c_str());
    // A header without a usable size on both sides leaves the window size as the options had it.
    if (h.screenWidth > 0 && h.screenHeight > 0) {
        o.windowWidth = h.screenWidth;
        o.windowHeight = h.screenHeight;
    }
    // Its own data folder, with the data files the recorded run read.
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    // mkdtemp replaces the six X's in place, so it needs a string it can write to, and creates the
    // folder for this user alone. From the assignment to tempDir_ on, the destructor removes it.
    std::string pattern = ((ec ? fs::path("/tmp") : base) / "tarnwick-replay-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return Refuse(o.replay, "no temporary folder for its data");
    tempDir_ = pattern;
    // Recorded names are compared with two known ones and mapped to fixed paths. A name from the
    // file is never used as a path itself, and an unknown one is skipped.
    for (const auto& [name, data] : h.files) {
        const fs::path target = name == kRemoteConfigFile ? tempDir_ / "remote-config-source.json"
                                : name == kRemoteConfigCacheFile ? tempDir_ / MainSceneTarnwick::kRemoteConfigCache
                                                                 : fs::path();
        if (target.empty()) continue;
        // The unnamed stream is flushed and closed at the end of this statement, before the option
        // is pointed at the copy.
        std::ofstream(target, std::ios::binary) << data;
        if (name == kRemoteConfigFile) o.remoteConfig = target.string();
    }
    // This has to come last: h refers into contents, which is moved from here.
    replay_ = std::make_unique<RunReplayTarnwick>(std::move(contents));
    return std::nullopt;
}

std::unique_ptr<engine::Clock> RecordReplayTarnwick::MakeClock(bool window) {
    if (replay_) return replay_->MakeClock();
    // Start sets the header's realClock from the same window flag, so frame times are recorded
    // just when this clock is in use. A recording without a window gets null, the default clock.
    if (recorder_ && window) return recorder_->MakeClock();
    return nullptr;
}

std::string RecordReplayTarnwick::DataFolder(const std::string& dataDir) const {
    return replay_ ? tempDir_.string() : dataDir;
}

// Entries are appended, so a second call would store each key twice. With no current store the
// list stays empty.
void RecordReplayTarnwick::KeepStartingStore() {
    if (!recorder_) return;
    if (const engine::KeyValueStore* store = engine::KeyValueStore::Current())
        for (const auto& [key, value] : store->values()) startingStore_.emplace_back(key, value);
}

// Call it only while replaying: replay_ is used without a check. The values are set and committed
// before the store is installed, so the game's first look at it finds the recorded progress.
void RecordReplayTarnwick::InstallReplayStore(engine::Engine& engine) {
    engine.application().persistentDataPath = tempDir_.string();
    auto store = std::make_unique<engine::MemoryKeyValueStore>();
    for (const auto& [key, value] : replay_->contents().header.store) store->Set(key, value);
    store->Commit();
    engine::KeyValueStore::Install(std::move(store));
}

bool RecordReplayTarnwick::SetWallClock() {
    using namespace std::chrono;
    if (!replay_ && !recorder_) return false;
    if (replay_) {
        wallClockStartNs_ = replay_->contents().header.wallClockStartNs;
        // The system clock's tick can be coarser than a nanosecond, hence the cast: with
        // microsecond ticks, 1234567 ns becomes 1234 us.
        engine::WallClock::Set(engine::WallClock::TimePoint(
            duration_cast<system_clock::duration>(nanoseconds(wallClockStartNs_))));
    } else {
        // The time is read once and used for both the header and the clock, so that the replay
        // starts from the same instant.
        const auto now = engine::WallClock::Now();
        wallClockStartNs_ = duration_cast<nanoseconds>(now.time_since_epoch()).count();
        engine::WallClock::Set(now);
    }
    engine::WallClock::FollowFrames(true);
    return true;
}

// Start writes "mode" into every header; a replay whose header lacks it counts as having had no
// window.
bool RecordReplayTarnwick::PlayedInWindow(bool window) const {
    return replay_ ? Option(replay_->contents().header, "mode") == "window" : window;
}

bool RecordReplayTarnwick::Start(engine::Engine& engine, engine::InputSystem& input, const AppOptions& o,
                                 const fs::path& contentRoot, const std::string& dataDir, bool window) {
    if (replay_) {
        const ReplayFileTarnwick::Header& h = replay_->contents().header;
        // The recorded screen, and its changes, for the layout and the pointer's hits alike (a window's
        // own drawable, if any, keeps its pictures' size).
        auto resize = [window](int w, int hgt) {
            engine::Screen::SetResolution(w, hgt);
            if (!window) engine::RenderScene::SetScreenSize(w, hgt);
        };
        if (h.screenWidth > 0 && h.screenHeight > 0) resize(h.screenWidth, h.screenHeight);
        // The callback outlives this call, which is why the lambda captures window by value.
        input.onResize = resize;
        replay_->Attach(engine, input);
        return true;
    }
    if (!recorder_) return true;
    ReplayFileTarnwick::Header h;
    h.build = RunRecorderTarnwick::BuildIdentity();
    h.contentDigest = RunRecorderTarnwick::ContentDigest(contentRoot.string());
    // The seed must have been chosen by now: reading an empty optional is undefined behaviour.
    h.seed = *o.seed;
    h.realClock = window;
    h.wallClockStartNs = wallClockStartNs_;
    h.screenWidth = engine::Screen::width();
    h.screenHeight = engine::Screen::height();
    auto flag = [&h](const char* name, bool on) {
        if (on) h.options.emplace_back(name, "1");
    };
    flag("autoplay", o.autoplay);
    flag("dev", o.dev);
    flag("dev-unlock-all", o.devUnlockAll);
    if (o.games) h.options.emplace_back("games", std::to_string(*o.games));
    if (o.autoplay) {
        char s[64];
        // 17 significant digits bring a double back exactly through atof: 0.1 is written as
        // 0.10000000000000001 and reads as the same 0.1.
        std::snprintf(s, sizeof s, "%.17g", o.maxGameSeconds);
        h.options.emplace_back("max-game-seconds", s);
    }
    if (!o.lang.empty()) h.options.emplace_back("lang", o.lang);
    if (o.autoplay) h.options.emplace_back("autopilot-skill", o.autopilotSkill);
    if (o.autopilotLevel) h.options.emplace_back("autopilot-level", std::to_string(*o.autopilotLevel));
    h.options.emplace_back("ads", o.ads);
    for (const auto& [name, value] : {std::pair{"ad-fill", o.adFill}, {"ad-fail", o.adFail}, {"ad-load-seconds", o.adLoadSeconds}}) {
        char v[64];
        std::snprintf(v, sizeof v, "%.17g", value);
        h.options.emplace_back(name, v);
    }
    h.options.emplace_back("mode", window ? "window" : "headless");
    // This is the copy KeepStartingStore made, not the store of this moment, which start-up may
    // already have changed.
    h.store = startingStore_;
    // A file that cannot be opened is left out of the header, so the replay gets no copy of it.
    // The same goes for the cache below.
    if (!o.remoteConfig.empty())
        if (auto text = ReadFile(o.remoteConfig)) h.files.emplace_back(kRemoteConfigFile, *text);
    if (auto cache = ReadFile(fs::path(dataDir) / MainSceneTarnwick::kRemoteConfigCache))
        h.files.emplace_back(kRemoteConfigCacheFile, *cache);
    std::string why;
    // The recorder is attached only once the file is open and holds its header, since the frames
    // that follow are read by the header's realClock.
    if (!recorder_->Open(recordPath_, h, why)) {
        std::fprintf(stderr, "tarnwick: cannot write the recording %s: %s\n", recordPath_.c_str(), why.c_str());
        return false;
    }
    recorder_->Attach(engine, input);
    return true;
}

std::optional<long> RecordReplayTarnwick::ReplayFrames() const {
    if (!replay_) return std::nullopt;
    return replay_->frames();
}

int RecordReplayTarnwick::Finish(int code) {
    if (recorder_) {
        recorder_->Finish();
        std::printf("recording: %s\n", recordPath_.c_str());
    }
    if (!replay_) return code;
    replay_->Detach();
    const auto& c = replay_->contents();
    // Frames count from 1, so 0 can stand for a replay that stayed on the recording. A divergence
    // replaces the caller's code with 1; a cut recording keeps that code and still gets the
    // summary line.
    if (replay_->divergedAt()) {
        std::fprintf(stderr,
                     "tarnwick: the replay of %s left the recording by frame %ld: its check value differs there "
                     "(the last one that matched was at frame %ld)\n",
                     replayPath_.c_str(), replay_->divergedAt(), replay_->lastMatched());
        return 1;
    }
    if (c.status == ReplayFileTarnwick::Status::Cut)
        std::fprintf(stderr, "tarnwick: the recording %s is cut: %s; played to there\n", replayPath_.c_str(),
                     c.why.c_str());
    std::printf("replay: %ld frames, %zu check values matched\n", c.lastFrame, replay_->checksMatched());
    return code;
}
