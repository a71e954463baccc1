#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/input/InputSystem.h"

// The recording of one run (--record FILE, --replay FILE): what the run started from and every input
// it took, frame by frame, with a check value of the game state every second.
//
// Layout: the 8 bytes "TNWKREC" + format version, then chunks, each
//   type (1 byte) | payload length (varint) | header check (1 byte) | payload | CRC-32 (4 bytes, LE)
// where the header check is the low byte of the CRC-32 of type and length, and the CRC-32 covers
// type, length and payload. The first chunk is the header; then frames, checks and, when the run
// ended normally, the end. A writer flushes each chunk, so a crash leaves a file that reads as cut:
// every whole chunk stands, and the reader tells a cut file (bytes missing at the end) from a damaged
// one (a check that fails).
class ReplayFileTarnwick {
public:
    static constexpr char kMagic[8] = {'T', 'N', 'W', 'K', 'R', 'E', 'C', 1};
    static constexpr std::uint32_t kMaxChunk = 16u << 20;  // a longer chunk is damage, not data
    enum class ChunkType : std::uint8_t { Header = 1, Frame = 2, Check = 3, End = 4 };

    using StoreValue = std::variant<int, float, std::string>;
    struct Header {
        std::string build;            // the build's identity; a replay needs the same
        std::uint64_t contentDigest = 0;
        std::uint32_t seed = 0;
        bool realClock = false;       // false: every frame 1/60 s; true: each frame's time is recorded
        std::int64_t wallClockStartNs = 0;  // UTC nanoseconds since 1970 at the first frame
        int screenWidth = 0, screenHeight = 0;
        // The command line's options that change play, by name ("--dev" -> "1").
        std::vector<std::pair<std::string, std::string>> options;
        std::vector<std::pair<std::string, StoreValue>> store;  // the progress store at the start
        std::vector<std::pair<std::string, std::string>> files;  // data files read at start, by name
    };
    struct Frame {
        long frame = 0;                 // 1 for the run's first frame
        std::uint32_t micros = 0;       // its real time (real clock only)
        std::vector<engine::InputEvent> events;
    };
    struct Check {
        long frame = 0;
        std::uint64_t value = 0;
    };

    // --- writing: each call returns the bytes of one chunk ---
    static std::string Start(const Header& header);  // the magic and the header chunk
    // `idleBefore`: frames before this one that had no events (virtual clock only).
    static std::string FrameChunk(long idleBefore, bool realClock, const Frame& frame);
    static std::string CheckChunk(const Check& check);
    static std::string EndChunk(long frames);

    // --- reading ---
    enum class Status { Complete, Cut, Damaged, NotARecording };
    struct Contents {
        Status status = Status::NotARecording;
        std::string why;     // for Cut, Damaged and NotARecording: what was found, in words
        Header header;
        std::vector<Frame> frames;  // frames with events (or with a time), in order
        std::vector<Check> checks;
        long lastFrame = 0;  // the last frame the file accounts for (the end's count when complete)
    };
    // Never throws; any byte string gives a status.
    static Contents Read(const std::string& bytes);

    // CRC-32 (IEEE), as the chunks use it.
    static std::uint32_t Crc32(const std::string& bytes, std::uint32_t crc = 0);
};
