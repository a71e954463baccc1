#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/services/UrlOpener.h"

// The game's way to its store page: one object of the main scene that owns
// the link opener and reaps its handlers once a frame. The page's link is a
// setting of the scene (storePage), not a literal of the screens that open it.
class StoreLinkTarnwick : public engine::Behaviour {
public:
    // The phone's store page of a package.
    static constexpr const char* kStorePagePrefix = "market://details?id=";
    // opened: the page was handed to a handler that took it.
    using Done = std::function<void(bool opened)>;
    // What the screens are given: opens the store page and answers once.
    using OpenStorePage = std::function<void(Done done)>;

    // The store page of this app's package identifier.
    static std::string DefaultStorePage();

    std::string storePage = DefaultStorePage();

    // Record (default: headless, autoplay, tests) or Desktop (a window a person uses).
    void SetMode(engine::UrlOpener::Mode mode);
    engine::UrlOpener& opener() { return *opener_; }

    // Opens storePage; a failure is logged with its reason and answered false.
    void OpenPage(Done done);
    // A function that opens the page of this object while it exists (answers false after).
    OpenStorePage Opener();

    void Update() override;

private:
    std::unique_ptr<engine::UrlOpener> opener_ = std::make_unique<engine::UrlOpener>();
};
