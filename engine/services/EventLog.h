#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// The analytics sink of the desktop: an append-only file of JSON lines, one
// event per line (schema in README.md, "The analytics event log"):
//   {"v":1,"run":"<run id>","seq":N,"raised":"<UTC>","sent":"<UTC>",
//    "sink":"<sender>","name":"<event>","params":{<name>: <string|number>, ...}}
// Lines are queued by Append and written by Flush (the game flushes with the
// store's commit at the end of every frame and at quit). A file past the size
// cap is renamed to `<name>.1` (replacing an older one) and a new one started.
// A failed write is said once, the lines stay queued (at most `maxQueued`, the
// oldest dropped first) and the next Flush tries again.
class EventLog {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Param = std::variant<std::string, double>;
    using Params = std::vector<std::pair<std::string, Param>>;
    static constexpr int kVersion = 1;

    struct Options {
        std::string path;                          // the log file; its folder is made when missing
        std::string runId;                         // stamped on every line
        std::size_t maxBytes = 8 * 1024 * 1024;    // rotation cap of one file
        std::size_t maxQueued = 4096;              // lines held while writes fail
    };

    explicit EventLog(Options options);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Queues one event; `sent` is now (the wall clock). Returns its sequence number.
    std::uint64_t Append(const std::string& sink, const std::string& name, const Params& params, TimePoint raised);
    // Writes every queued line; false when some could not be written (they stay queued).
    bool Flush();
    std::size_t queued() const { return queue_.size(); }
    std::uint64_t dropped() const { return dropped_; }
    const std::string& path() const { return options_.path; }

    // ISO 8601 in UTC to the millisecond: 2027-01-04T17:36:23.125Z.
    static std::string Utc(TimePoint t);
    // A run id: the start instant and the process id, e.g. "20270104T173623Z-4242".
    static std::string NewRunId(TimePoint start);

    // Reading a log back: every complete line that parses as an object of the
    // schema, in order; a torn last line (no newline at the end: a crash while
    // writing) and lines that do not parse are counted and skipped.
    struct Read {
        std::vector<std::string> lines;  // the good lines' JSON texts
        int tornLast = 0;
        int bad = 0;
    };
    static Read ReadFile(const std::string& path);

private:
    Options options_;
    std::deque<std::string> queue_;
    std::uint64_t seq_ = 0;
    std::uint64_t dropped_ = 0;
    int fd_ = -1;
    bool failing_ = false;
    bool checkedTail_ = false;
    bool Open();
    void Close();
    void Rotate();
};

}  // namespace engine
