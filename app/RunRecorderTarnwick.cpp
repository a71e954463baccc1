/*
 * Records a run by appending chunks to one file. Attach puts a filter on the input system, which
 * counts the frame and copies its events, and a hook at the store-commit phase, where EndOfFrame
 * turns that copy and the time left by the clock into a chunk. Open has to come before them,
 * because Write drops its chunk while there is no file. Finish adds the frame count and closes.
 * The two static functions stand apart and compute values that identify the executable and the
 * content folder.
 */
#include "app/RunRecorderTarnwick.h"

#include <link.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/GameStateCheckTarnwick.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace {
constexpr double kMaxFrameSeconds = 60.0;  // a frame's recorded time is clamped to this

// The GNU build id of the executable (the linker's hash of its contents): changes with every build
// that changes code. Empty when the executable carries none.
std::string ExecutableBuildId() {
    std::string id;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) -> int {
            // The first object is the executable itself.
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                if (ph.p_type != PT_NOTE) continue;
                // The notes are read from memory, not from the file on disk: dlpi_addr is the
                // offset the object was loaded at, to be added to the linked address.
                const char* p = reinterpret_cast<const char*>(info->dlpi_addr + ph.p_vaddr);
                const char* end = p + ph.p_memsz;
                while (p + sizeof(ElfW(Nhdr)) <= end) {
                    const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(p);
                    const char* name = p + sizeof(ElfW(Nhdr));
                    // Name and descriptor are each padded to 4 bytes: a length of 5 takes up 8, a
                    // length of 4 stays 4.
                    const char* desc = name + ((note->n_namesz + 3) & ~3u);
                    // Lengths that would run past the segment end the scan of this segment; the
                    // next program header is still tried.
                    if (desc + note->n_descsz > end) break;
                    // The name's length counts its closing zero, so "GNU" has 4 bytes and the
                    // comparison covers the zero too.
                    if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
                        constexpr const char* hex = "0123456789abcdef";
                        auto* s = static_cast<std::string*>(out);
                        for (unsigned k = 0; k < note->n_descsz; ++k) {
                            const auto b = static_cast<unsigned char>(desc[k]);
                            // High half first: the byte 0xaf becomes "af".
                            s->push_back(hex[b >> 4]);
                            s->push_back(hex[b & 15]);
                        }
                        return 1;
                    }
                    p = desc + ((note->n_descsz + 3) & ~3u);
                }
            }
            return 1;  // only the executable
        },
        &id);
    return id;
}
}  // namespace

class RunRecorderTarnwick::Clock final : public engine::Clock {
public:
    explicit Clock(RunRecorderTarnwick& r) : r_(r) {}
    double NextFrameDelta(int rate) override {
        // A negative delta becomes 0 and a 90 s stall becomes 60 s, which is 60,000,000
        // microseconds and fits in 32 bits.
        const double d = std::clamp(real_.NextFrameDelta(rate), 0.0, kMaxFrameSeconds);
        r_.micros_ = static_cast<std::uint32_t>(std::llround(d * 1e6));
        // The game gets the rounded value, not d, because a replay computes its delta from the
        // same integer: 0.01666668 s is kept as 16667 and played as 0.016667 s.
        return r_.micros_ / 1e6;
    }
    bool isVirtual() const override { return false; }

private:
    RunRecorderTarnwick& r_;
    engine::RealClock real_;
};

RunRecorderTarnwick::~RunRecorderTarnwick() {
    // The filter and the hook hold this pointer, so they go first. After Finish the file is
    // already null and is not closed twice; without Finish it closes with no end chunk.
    Detach();
    if (file_) std::fclose(file_);
}

std::string RunRecorderTarnwick::BuildIdentity() {
    const std::string id = ExecutableBuildId();
    // Without a build id the compile time of this file stands in (a rebuild of it changes it).
    return std::string("Tarnwick ") + engine::Application().version + " " + (id.empty() ? __DATE__ " " __TIME__ : id);
}

std::uint64_t RunRecorderTarnwick::ContentDigest(const std::string& contentRoot) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    // The error-code overloads report a missing or unreadable folder without throwing. The walk
    // stops there, and a root that cannot be opened gives the bare starting value of h.
    for (auto it = fs::recursive_directory_iterator(contentRoot, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), contentRoot, ec).generic_string());
    // Directory order is unspecified, so sorting is what makes equal folders give equal digests.
    std::sort(files.begin(), files.end());
    // This is 64-bit FNV-1a: xor in a byte, multiply, and let the product wrap.
    std::uint64_t h = 0xcbf29ce484222325ull;
    auto mix = [&h](const std::string& bytes) {
        for (unsigned char b : bytes) h = (h ^ b) * 0x100000001b3ull;
        // The length follows the bytes, low byte first, so that boundaries count: "ab" then "c"
        // digests differently from "a" then "bc".
        for (int i = 0; i < 8; ++i) h = (h ^ ((bytes.size() >> (8 * i)) & 0xff)) * 0x100000001b3ull;
    };
    for (const std::string& name : files) {
        std::ifstream in(fs::path(contentRoot) / name, std::ios::binary);
        mix(name);
        mix(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    return h;
}

bool RunRecorderTarnwick::Open(const std::string& path, const ReplayFileTarnwick::Header& header, std::string& why) {
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        why = std::strerror(errno);
        return false;
    }
    realClock_ = header.realClock;
    // Write returns nothing, so failed_ is what tells whether the header went out. On failure the
    // file stays open until Finish or the destructor closes it.
    Write(ReplayFileTarnwick::Start(header));
    if (failed_) why = "cannot write to it";
    return !failed_;
}

std::unique_ptr<engine::Clock> RunRecorderTarnwick::MakeClock() { return std::make_unique<Clock>(*this); }

void RunRecorderTarnwick::Attach(engine::Engine& engine, engine::InputSystem& input) {
    engine_ = &engine;
    input_ = &input;
    input.SetFrameFilter([this](std::vector<engine::InputEvent>& events) {
        // Frames count from 1; EndOfFrame takes 0 to mean that the filter has not run yet.
        ++frame_;
        // A copy, since the game still has to receive these events.
        events_ = events;
    });
    hook_ = engine.AddHook(engine::FramePhase::StoreCommit, [this] { EndOfFrame(); });
}

// May be called again at no cost, as the pointers and the hook number are cleared. frame_ is kept,
// because Finish writes it afterwards.
void RunRecorderTarnwick::Detach() {
    if (input_) input_->SetFrameFilter(nullptr);
    if (engine_ && hook_) engine_->RemoveHook(hook_);
    input_ = nullptr;
    engine_ = nullptr;
    hook_ = 0;
}

void RunRecorderTarnwick::Write(const std::string& chunk) {
    // The first failure shuts off all later writing, so the message appears once and no chunk can
    // land behind a gap.
    if (!file_ || failed_) return;
    if (std::fwrite(chunk.data(), 1, chunk.size(), file_) != chunk.size() || std::fflush(file_) != 0) {
        failed_ = true;
        std::fprintf(stderr, "tarnwick: the recording cannot be written on (%s); the game goes on unrecorded\n",
                     std::strerror(errno));
    }
}

void RunRecorderTarnwick::EndOfFrame() {
    if (!engine_ || frame_ == 0) return;
    // With the real clock each frame has its own time and is written. Otherwise frames without
    // events are only counted: with events on frames 1 and 5 and no check between, frames 2 to 4
    // raise idle_ to 3, which goes into the chunk of frame 5.
    if (realClock_ || !events_.empty()) {
        ReplayFileTarnwick::Frame f;
        f.frame = frame_;
        f.micros = micros_;
        f.events = std::move(events_);
        Write(ReplayFileTarnwick::FrameChunk(idle_, realClock_, f));
        idle_ = 0;
    } else {
        ++idle_;
    }
    // A moved-from vector has no promised contents, so it is emptied before the next frame.
    events_.clear();
    const long second = static_cast<long>(std::floor(engine_->time().realtimeSinceStartup));
    // One check per crossing, however long the frame: going from 3.9 s to 6.1 s writes a single
    // check, at second 6. The first comes once the time reaches 1 s.
    if (second > lastSecond_) {
        lastSecond_ = second;
        Write(ReplayFileTarnwick::CheckChunk({frame_, GameStateCheckTarnwick::Value()}));
        idle_ = 0;  // the check accounts for the frames up to it
    }
}

void RunRecorderTarnwick::Finish() {
    if (!file_) return;
    // Detaching first keeps a later hook call from writing behind the end chunk.
    Detach();
    Write(ReplayFileTarnwick::EndChunk(frame_));
    std::fclose(file_);
    file_ = nullptr;
}
