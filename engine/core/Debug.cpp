/*
 * Sends each log line to the live captures, to stderr and to an optional file. The state is one
 * function-local static made on first use, which Write and the setters share. Turning the log off
 * stops all three outputs, captures included, while echo governs stderr alone.
 */
#include "engine/core/Debug.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>

#include "engine/core/Statics.h"

namespace engine {
namespace {
struct LogState {
    bool enabled = true;
    bool echo = true;
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    std::vector<Debug::Capture*> captures;

    LogState() {
        console = std::make_shared<spdlog::logger>("console", std::make_shared<spdlog::sinks::stderr_sink_st>());
        console->set_pattern("%v");
        console->set_level(spdlog::level::trace);
    }
};
LogState& state() {
    static LogState s;
    // Registered once, on the first use of the log.
    static const int resetId = Statics::Register([] { Debug::ResetForTests(); });
    (void)resetId;
    return s;
}
spdlog::level::level_enum levelOf(LogType t) {
    switch (t) {
        case LogType::Warning: return spdlog::level::warn;
        case LogType::Error: return spdlog::level::err;
        default: return spdlog::level::info;
    }
}
const char* prefixOf(LogType t) {
    switch (t) {
        case LogType::Warning: return "warning: ";
        case LogType::Error: return "error: ";
        default: return "";
    }
}
}  // namespace

void Debug::Write(LogType type, std::string_view text) {
    auto& s = state();
    if (!s.enabled) return;
    for (Capture* c : s.captures) c->lines_.push_back({type, std::string(text)});
    // The text goes in as an argument, so braces in it are not read as format fields. The prefix
    // is for stderr; captures get the bare text, and the file shows the level through its pattern.
    if (s.echo) s.console->log(levelOf(type), "{}{}", prefixOf(type), text);
    if (s.file) {
        s.file->log(levelOf(type), "{}", text);
        s.file->flush();
    }
}

bool Debug::enabled() { return state().enabled; }
void Debug::SetEnabled(bool on) { state().enabled = on; }
void Debug::SetEcho(bool on) { state().echo = on; }

bool Debug::SetLogFile(const std::string& path) {
    auto& s = state();
    // The old file is closed before the new one is opened, so after a failure no file is set and
    // the error line goes to the other outputs.
    s.file.reset();
    if (path.empty()) return true;
    try {
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_st>(path, false);
        s.file = std::make_shared<spdlog::logger>("file", sink);
        s.file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        s.file->set_level(spdlog::level::trace);
        return true;
    } catch (const spdlog::spdlog_ex& e) {
        Write(LogType::Error, fmt::format("cannot open log file {}: {}", path, e.what()));
        return false;
    }
}

Debug::Capture::Capture() { state().captures.push_back(this); }
Debug::Capture::~Capture() {
    auto& v = state().captures;
    // Removal by address lets captures end in any order.
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}
bool Debug::Capture::Contains(std::string_view text) const { return Count(text) > 0; }
// Counts lines, not occurrences: a line holding the text twice counts once, and an empty text
// matches every line.
std::size_t Debug::Capture::Count(std::string_view text) const {
    return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.text.find(text) != std::string::npos;
    }));
}

void Debug::ResetForTests() {
    auto& s = state();
    s.enabled = true;
    s.echo = true;
    s.file.reset();
}

}  // namespace engine
