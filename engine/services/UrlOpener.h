#pragma once
// Opens links through the desktop's handler (xdg-open), or only records them
// (headless runs, autoplay, tests). The handler is started with an argument
// list, never through a shell, and reaped without blocking over the following
// frames: Poll() once a frame delivers each result on the calling thread.
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace engine {

class UrlOpener {
public:
    enum class Mode {
        Record,   // remember the link and report it opened; nothing is started
        Desktop,  // start `program` with the link as its one argument
    };
    // opened: a handler took the link (exit status 0; Record: always true).
    // why: empty when opened, else a sentence for the log.
    using Result = std::function<void(bool opened, const std::string& why)>;

    explicit UrlOpener(Mode mode = Mode::Record) : mode_(mode) {}
    ~UrlOpener();  // children still running are left to finish; their results are dropped
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // The program looked up on PATH in Desktop mode.
    std::string program = "xdg-open";
    // In Record mode, what each link reports (a test's page that cannot open sets false).
    bool recordedOpens = true;

    Mode mode() const { return mode_; }
    // Starts opening `url`; `done` (may be empty) runs once, from Open itself
    // when the result is known at once (Record, a failed start), else from Poll.
    void Open(const std::string& url, Result done);
    // Reaps finished handlers without waiting and reports them.
    void Poll();
    // Handlers started and not yet reaped.
    int pending() const { return static_cast<int>(children_.size()); }
    // Every link asked for, in order (also in Desktop mode, after the mapping below).
    const std::vector<std::string>& links() const { return links_; }

    // The desktop form of a link: an app-store page "market://details?id=PKG"
    // becomes the software centre's "appstream://PKG"; other links are kept.
    static std::string DesktopForm(const std::string& url);

private:
    struct Child {
        pid_t pid;
        std::string url;
        Result done;
    };
    Mode mode_;
    std::vector<Child> children_;
    std::vector<std::string> links_;
};

}  // namespace engine
