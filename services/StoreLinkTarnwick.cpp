/*
 * Opens the store page through an owned link opener: OpenPage starts a request and Update polls
 * the opener each frame.
 */
#include "services/StoreLinkTarnwick.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Handle.h"

std::string StoreLinkTarnwick::DefaultStorePage() {
    return std::string(kStorePagePrefix) + engine::Application::kDefaultIdentifier;
}

void StoreLinkTarnwick::SetMode(engine::UrlOpener::Mode mode) {
    // An unchanged mode keeps the present opener; a real change replaces it along with whatever it
    // still holds.
    if (mode == opener_->mode()) return;
    opener_ = std::make_unique<engine::UrlOpener>(mode);
}

void StoreLinkTarnwick::OpenPage(Done done) {
    engine::Debug::Log("Open store page " + storePage);
    opener_->Open(storePage, [done = std::move(done)](bool opened, const std::string& why) {
        if (!opened) engine::Debug::LogWarning("The store page did not open: " + why);
        if (done) done(opened);
    });
}

StoreLinkTarnwick::OpenStorePage StoreLinkTarnwick::Opener() {
    // Screens may keep the returned function longer than this object lives, so it looks the object
    // up at each call.
    const engine::Handle<StoreLinkTarnwick> self(this);
    return [self](Done done) {
        if (StoreLinkTarnwick* link = self.Get()) {
            link->OpenPage(std::move(done));
            return;
        }
        engine::Debug::LogWarning("The store page did not open: no link opener");
        if (done) done(false);
    };
}

void StoreLinkTarnwick::Update() { opener_->Poll(); }
