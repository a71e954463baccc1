#pragma once
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Reminders while the game is closed: one transient timer of the user's
// service manager (systemd-run --user --on-calendar) per notification, each
// running the notification sender (gdbus call ... Notify) with an argument
// list; no shell is involved anywhere. Processes are started without waiting;
// Poll() reaps them, Finish() waits for them (at quit).
class UserTimers {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    // Starts a program from an argument list; its pid, or -1 (with why).
    using Spawner = std::function<pid_t(const std::vector<std::string>& argv, std::string& why)>;
    struct Options {
        std::string appName = "Tarnwick";
        std::string icon;
        std::string unitPrefix = "tarnwick-reminder-";
        bool enabled = true;  // false: a headless run hands nothing over
        Spawner spawn;        // empty: posix_spawnp with the output discarded
    };

    explicit UserTimers(Options options);
    ~UserTimers();
    UserTimers(const UserTimers&) = delete;
    UserTimers& operator=(const UserTimers&) = delete;

    // Whether a user service manager takes timers; else why not (said once by the caller's first use).
    bool Available(std::string* why = nullptr) const;
    // A timer that shows `title` and `body` at `at` (UTC, to the second) under the unit <prefix><id>.
    void Schedule(int id, const std::string& title, const std::string& body, TimePoint at);
    // Stops every timer of this game (the unit pattern <prefix>*.timer).
    void CancelAll();
    void Poll();
    // Waits (at most `seconds`) for the started processes.
    void Finish(double seconds);

    // The argument lists, for the tests and the log.
    std::vector<std::string> ScheduleArgs(int id, const std::string& title, const std::string& body,
                                          TimePoint at) const;
    std::vector<std::string> CancelAllArgs() const;
    // A GVariant text literal of `s` (the sender's argument syntax): single quotes, with \ and ' escaped.
    static std::string VariantString(const std::string& s);
    int started() const { return started_; }
    const std::string& problem() const { return problem_; }

private:
    Options options_;
    std::vector<pid_t> running_;
    int started_ = 0;
    mutable bool said_ = false;
    mutable std::string problem_;
    bool Usable();
    void Run(const std::vector<std::string>& argv);
};

}  // namespace engine
