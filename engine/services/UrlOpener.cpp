/*
 * Starts one handler process per link and collects its exit status later, without blocking. Open
 * notes the link in links_, then either answers at once (recorded, refused, failed to start) or
 * parks the pid and the callback in children_. Poll takes the finished entries out and runs their
 * callbacks, so the result of a started handler arrives only while Poll keeps being called.
 */
#include "engine/services/UrlOpener.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace engine {

namespace {
constexpr const char* kStorePrefix = "market://details?id=";
constexpr const char* kSoftwareCentrePrefix = "appstream://";

// Package identifiers are dotted names: anything else stays as it came.
bool IsPackageId(const std::string& id) {
    if (id.empty()) return false;
    for (char c : id)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_'))
            return false;
    return true;
}
}  // namespace

UrlOpener::~UrlOpener() {
    // Reap what has already finished; the rest are orphaned to init, not waited for.
    for (const Child& c : children_) {
        int status = 0;
        waitpid(c.pid, &status, WNOHANG);
    }
}

std::string UrlOpener::DesktopForm(const std::string& url) {
    const std::string prefix = kStorePrefix;
    if (url.rfind(prefix, 0) != 0) return url;
    const std::string id = url.substr(prefix.size());
    return IsPackageId(id) ? kSoftwareCentrePrefix + id : url;
}

void UrlOpener::Open(const std::string& url, Result done) {
    if (mode_ == Mode::Record) {
        links_.push_back(url);
        if (done) done(recordedOpens, recordedOpens ? "" : "the link was recorded as not opened");
        return;
    }
    const std::string link = DesktopForm(url);
    links_.push_back(link);
    // A link that looks like an option would be read as one by the handler.
    if (link.empty() || link[0] == '-') {
        if (done) done(false, "refused to open \"" + link + "\": not a link");
        return;
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(link.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number instead of setting errno. The strings behind argv only
    // have to outlive this call.
    const int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (err != 0) {
        if (done) done(false, "cannot start " + program + ": " + std::strerror(err));
        return;
    }
    children_.push_back({pid, link, std::move(done)});
}

void UrlOpener::Poll() {
    // Results run after the list is updated: a callback may open another link.
    std::vector<std::pair<Result, std::pair<bool, std::string>>> finished;
    for (std::size_t i = 0; i < children_.size();) {
        int status = 0;
        const pid_t r = waitpid(children_[i].pid, &status, WNOHANG);
        // 0 means the handler is still running. Waiting for one pid at a time leaves the other
        // children of the process to whoever started them.
        if (r == 0 || (r < 0 && errno == EINTR)) {
            ++i;
            continue;
        }
        bool ok = false;
        std::string why;
        if (r < 0) {
            why = "lost the handler of " + children_[i].url + ": " + std::strerror(errno);
        } else if (WIFEXITED(status)) {
            ok = WEXITSTATUS(status) == 0;
            if (!ok) why = program + " could not open " + children_[i].url + " (exit status " +
                           std::to_string(WEXITSTATUS(status)) + ")";
        } else {
            why = program + " was stopped by a signal while opening " + children_[i].url;
        }
        finished.push_back({std::move(children_[i].done), {ok, why}});
        // The next child slides into slot i, so i stays put. The url and the callback must be
        // taken out before this.
        children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (auto& [done, result] : finished)
        if (done) done(result.first, result.second);
}

}  // namespace engine
