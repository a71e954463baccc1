#pragma once
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class LogType { Log = 0, Warning = 1, Error = 2 };

struct LogLine {
    LogType type;
    std::string text;
};

// The debug log. Switched on or off as a whole; lines go to stderr (unless
// echo is off) and to the log file when one is set.
class Debug {
public:
    static void Log(std::string_view text) { Write(LogType::Log, text); }
    static void LogWarning(std::string_view text) { Write(LogType::Warning, text); }
    static void LogError(std::string_view text) { Write(LogType::Error, text); }

    template <class... A>
    static void Log(fmt::format_string<A...> f, A&&... a) {
        if (enabled()) Write(LogType::Log, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void LogWarning(fmt::format_string<A...> f, A&&... a) {
        if (enabled()) Write(LogType::Warning, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void LogError(fmt::format_string<A...> f, A&&... a) {
        if (enabled()) Write(LogType::Error, fmt::format(f, std::forward<A>(a)...));
    }

    static void Write(LogType type, std::string_view text);

    static bool enabled();
    static void SetEnabled(bool on);
    // Whether lines are printed to stderr.
    static void SetEcho(bool on);
    // Appends every line to this file from now on; empty path closes it.
    // Returns false (with an error line) when the file cannot be opened.
    static bool SetLogFile(const std::string& path);

    // Collects every line written while it lives; captures nest.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        const std::vector<LogLine>& lines() const { return lines_; }
        bool Contains(std::string_view text) const;
        std::size_t Count(std::string_view text) const;
        void Clear() { lines_.clear(); }

    private:
        friend class Debug;
        std::vector<LogLine> lines_;
    };

    // Back to defaults: enabled, echo on, no file, no captures dropped.
    static void ResetForTests();
};

}  // namespace engine
