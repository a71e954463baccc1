/*
 * Turns events into JSON lines and writes them to an append-only file by way of a queue in memory.
 * Append numbers and formats a line without touching the file; Flush later writes from the front
 * and removes a line only once all its bytes are out. Flush opens the file when needed and rotates
 * it before a line that would pass the size cap. A failed write closes the file, and the next
 * Flush opens it again.
 */
#include "engine/services/EventLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/WallClock.h"

namespace engine {

EventLog::EventLog(Options options) : options_(std::move(options)) {}
EventLog::~EventLog() {
    // The last attempt: lines that cannot be written now go away with the queue.
    Flush();
    Close();
}

std::string EventLog::Utc(TimePoint t) {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(t.time_since_epoch()).count();
    // Rounds down for instants before 1970 too: -1 ms gives second -1 and 999 ms, where plain
    // division would give second 0 and -1 ms.
    std::time_t secs = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
    const int milli = static_cast<int>(ms - static_cast<long long>(secs) * 1000);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, milli);
    return buf;
}

std::string EventLog::NewRunId(TimePoint start) {
    std::time_t secs = std::chrono::system_clock::to_time_t(start);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    // The process id tells apart two runs started within the same second.
    return std::string(buf) + "-" + std::to_string(::getpid());
}

std::uint64_t EventLog::Append(const std::string& sink, const std::string& name, const Params& params,
                               TimePoint raised) {
    nlohmann::ordered_json line;
    line["v"] = kVersion;
    line["run"] = options_.runId;
    // Numbers start at 1 and are given before any dropping, so a dropped line shows as a gap. They
    // restart with each object, so a line is identified by run and seq together.
    line["seq"] = ++seq_;
    line["raised"] = Utc(raised);
    line["sent"] = Utc(WallClock::Now());
    line["sink"] = sink;
    line["name"] = name;
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params) {
        // A key given twice keeps its last value. Infinities and NaN both fail isfinite and become
        // null.
        if (const auto* s = std::get_if<std::string>(&value)) p[key] = *s;
        else if (std::isfinite(std::get<double>(value))) p[key] = std::get<double>(value);
        else p[key] = nullptr;  // JSON has no infinity
    }
    line["params"] = std::move(p);
    // Indent -1 keeps the text on one line, and line breaks inside strings are escaped, so a
    // newline in the file always ends an event. Invalid UTF-8 is replaced; the default handler
    // would throw.
    queue_.push_back(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    // One line enters per call, so dropping one restores the limit. dropped_ never returns to 0,
    // hence a single warning.
    if (queue_.size() > options_.maxQueued) {
        if (dropped_ == 0)
            Debug::LogWarning("Analytics: more than " + std::to_string(options_.maxQueued) +
                              " events wait to be written to " + options_.path + "; the oldest are dropped");
        queue_.pop_front();
        ++dropped_;
    }
    return seq_;
}

bool EventLog::Open() {
    if (fd_ >= 0) return true;
    std::error_code ec;
    const std::filesystem::path p(options_.path);
    // An error here is ignored because the open below then fails, and Flush reports its errno.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    fd_ = ::open(options_.path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) return false;
    if (!checkedTail_) {
        // A crash may have left half a line at the end: start on a fresh one.
        checkedTail_ = true;
        // fd_ is write-only, so reading the last byte takes a second descriptor.
        const int rd = ::open(options_.path.c_str(), O_RDONLY | O_CLOEXEC);
        if (rd >= 0) {
            struct stat st{};
            char last = '\n';
            // `last` starts as a newline, so an empty or unreadable file gets nothing added. If
            // the newline cannot be written, the flag is cleared and the next Open tries again.
            if (::fstat(rd, &st) == 0 && st.st_size > 0 && ::pread(rd, &last, 1, st.st_size - 1) == 1 && last != '\n')
                if (::write(fd_, "\n", 1) != 1) checkedTail_ = false;
            ::close(rd);
        }
    }
    return true;
}

void EventLog::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void EventLog::Rotate() {
    Close();
    std::error_code ec;
    std::filesystem::rename(options_.path, options_.path + ".1", ec);
    checkedTail_ = true;  // a new file has no torn tail
}

bool EventLog::Flush() {
    if (queue_.empty()) return true;
    int error = 0;
    while (!queue_.empty()) {
        if (!Open()) {
            error = errno;
            break;
        }
        const std::string text = queue_.front() + "\n";
        struct stat st{};
        // With a cap of 100, a file of 90 and a line of 20 rotate, while 80 and 20 still fit. An
        // empty file takes even a line longer than the cap, since rotating would not help; pipes
        // and devices are not rotated.
        if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
            static_cast<std::size_t>(st.st_size) + text.size() > options_.maxBytes) {
            Rotate();
            continue;
        }
        const ssize_t n = ::write(fd_, text.data(), text.size());
        if (n != static_cast<ssize_t>(text.size())) {
            // A short write sets no errno, so "no space" stands in. The line stays at the front
            // and is later written again in full, after the newline that Open adds.
            error = n < 0 ? errno : ENOSPC;
            // A short write leaves a torn line: the next write starts a fresh one.
            if (n > 0) checkedTail_ = false;
            Close();
            break;
        }
        queue_.pop_front();
    }
    if (error) {
        // One warning per outage: failing_ stays set until a Flush empties the queue.
        if (!failing_)
            Debug::LogWarning("Analytics: cannot write " + options_.path + ": " + std::strerror(error) +
                              "; events are kept and written when it can");
        failing_ = true;
        return false;
    }
    if (failing_) Debug::Log("Analytics: writing " + options_.path + " again");
    failing_ = false;
    return true;
}

EventLog::Read EventLog::ReadFile(const std::string& path) {
    Read r;
    std::ifstream in(path, std::ios::binary);
    if (!in) return r;
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            ++r.tornLast;
            break;
        }
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        // The `false` turns off exceptions, so bad text comes back as a discarded value and is
        // counted.
        const auto doc = nlohmann::json::parse(line, nullptr, false);
        if (doc.is_discarded() || !doc.is_object() || !doc.contains("name") || !doc.contains("seq")) {
            ++r.bad;
            continue;
        }
        r.lines.push_back(line);
    }
    return r;
}

}  // namespace engine
