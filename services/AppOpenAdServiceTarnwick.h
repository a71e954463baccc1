#pragma once
#include <functional>
#include <memory>
#include <string>

// One loaded app-open ad. The gateway sets `events` before Show; each may be empty.
class AppOpenAdTarnwick {
public:
    struct Events {
        std::function<void()> dismissed;
        std::function<void(const std::string& error)> failedToPresent;
        std::function<void()> presented;
        std::function<void()> impression;
        std::function<void(const std::string& currencyCode, double value)> paid;
    };
    Events events;

    virtual ~AppOpenAdTarnwick() = default;
    virtual void Show() = 0;
};

// The app-open ad service: a splash over the app when it comes to the front.
// Completions arrive on the main thread.
class AppOpenAdServiceTarnwick {
public:
    // Exactly one of `ad` (loaded) and `error` (non-empty) is given.
    using LoadResult = std::function<void(std::shared_ptr<AppOpenAdTarnwick> ad, const std::string& error)>;

    virtual ~AppOpenAdServiceTarnwick() = default;
    virtual void InitializeAppOpen(std::function<void()> onComplete) = 0;
    // In portrait orientation, with a default request.
    virtual void LoadAppOpen(const std::string& adUnit, LoadResult done) = 0;
};
