/*
 * Turns each reminder into a systemd-run command line and, by default, starts it as a child
 * process with its input and output on /dev/null. Schedule and CancelAll take the same path:
 * Usable checks the environment, an argument builder makes the list, and Run spawns it and keeps
 * the pid in running_. Poll or Finish has to follow to reap those children. Usable and Run share
 * said_, so one object logs at most one warning.
 */
#include "engine/services/UserTimers.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>

#include "engine/core/Debug.h"

extern char** environ;

namespace engine {
namespace {

// The full path of a program on PATH; empty when there is none.
std::string OnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string all = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // With "/usr/bin::/bin" start goes 0, 9, 10: the empty middle entry is skipped rather than
    // read as the current folder.
    while (start <= all.size()) {
        const std::size_t end = all.find(':', start);
        const std::string dir = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty()) {
            const std::string candidate = dir + "/" + name;
            if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {};
}

pid_t SpawnQuiet(const std::vector<std::string>& argv, std::string& why) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // The file actions take effect in the child only. The result is the error number itself, and
    // args points into argv, which must live until the call returns.
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        why = std::strerror(rc);
        return -1;
    }
    return pid;
}

}  // namespace

UserTimers::UserTimers(Options options) : options_(std::move(options)) {
    if (!options_.spawn) options_.spawn = SpawnQuiet;
}

// Quitting can take up to two seconds here; a child still running after that is left alone, not
// killed.
UserTimers::~UserTimers() { Finish(2.0); }

bool UserTimers::Available(std::string* why) const {
    // Records the refusal for problem() as well as for the caller, which is why problem_ is
    // mutable.
    auto no = [&](const std::string& text) {
        problem_ = text;
        if (why) *why = text;
        return false;
    };
    if (!options_.enabled) return no("a headless run hands no reminders to the user's service manager");
    if (OnPath("systemd-run").empty()) return no("systemd-run is not installed");
    if (OnPath("gdbus").empty()) return no("gdbus (the notification sender, package libglib2.0-bin) is not installed");
    const char* run = std::getenv("XDG_RUNTIME_DIR");
    struct stat st{};
    if (!run || !*run || ::stat((std::string(run) + "/systemd/private").c_str(), &st) != 0)
        return no("no user service manager is running (no $XDG_RUNTIME_DIR/systemd/private)");
    return true;
}

bool UserTimers::Usable() {
    std::string why;
    // Asked anew on each call, so reminders start working once the service manager appears; only
    // the warning is limited to one.
    if (Available(&why)) return true;
    if (!said_) Debug::LogWarning("Notifications: reminders are not handed over for when the game is closed: " + why);
    said_ = true;
    return false;
}

std::string UserTimers::VariantString(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        // it's becomes 'it\'s'. Without the backslash the quote would end the literal early.
        if (c == '\\' || c == '\'') out += '\\';
        out += c;
    }
    return out + "'";
}

std::vector<std::string> UserTimers::ScheduleArgs(int id, const std::string& title, const std::string& body,
                                                  TimePoint at) const {
    const std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char when[40];
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S UTC", &tm);
    // The "--" ends systemd-run's own options, so what follows is the command the timer runs.
    // --collect unloads a unit even after it failed, which frees its name for the same id.
    // AccuracySec narrows systemd's default window of a minute. The 0 replaces no earlier
    // notification, and -1 leaves the display time to the notification server.
    return {"systemd-run", "--user", "--quiet", "--collect",
            "--unit=" + options_.unitPrefix + std::to_string(id), std::string("--on-calendar=") + when,
            "--timer-property=AccuracySec=1s", "--",
            "gdbus", "call", "--session", "--dest", "org.freedesktop.Notifications",
            "--object-path", "/org/freedesktop/Notifications", "--method", "org.freedesktop.Notifications.Notify",
            VariantString(options_.appName), "0", VariantString(options_.icon), VariantString(title),
            VariantString(body), "[]", "{}", "-1"};
}

std::vector<std::string> UserTimers::CancelAllArgs() const {
    // systemctl expands the pattern itself, as no shell is there to do it. Only timers match, so a
    // notification already being sent is not stopped.
    return {"systemctl", "--user", "stop", options_.unitPrefix + "*.timer"};
}

void UserTimers::Run(const std::vector<std::string>& argv) {
    std::string why;
    const pid_t pid = options_.spawn(argv, why);
    if (pid < 0) {
        if (!said_) Debug::LogWarning("Notifications: cannot start " + argv.front() + ": " + why);
        said_ = true;
        return;
    }
    ++started_;
    // A spawner may return 0 for "nothing to reap". It must stay out of the list, because
    // waitpid(0) would wait for any child in the process group.
    if (pid > 0) running_.push_back(pid);
}

void UserTimers::Schedule(int id, const std::string& title, const std::string& body, TimePoint at) {
    if (Usable()) Run(ScheduleArgs(id, title, body, at));
}

void UserTimers::CancelAll() {
    if (Usable()) Run(CancelAllArgs());
}

void UserTimers::Poll() {
    for (auto it = running_.begin(); it != running_.end();) {
        int status = 0;
        const pid_t r = ::waitpid(*it, &status, WNOHANG);
        if (r == 0) ++it;
        else it = running_.erase(it);
    }
}

void UserTimers::Finish(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!running_.empty()) {
        Poll();
        // Checked before the sleep, so 0 seconds still polls once and a finished list returns
        // without delay.
        if (running_.empty() || std::chrono::steady_clock::now() >= until) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace engine
