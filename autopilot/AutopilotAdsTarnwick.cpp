/*
 * Watches for an open ad screen each frame and closes it through simulated presses. Choices are
 * drawn once when the ad appears, then carried out over later frames by comparing real time with
 * the planned moments.
 */
#include "autopilot/AutopilotAdsTarnwick.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "screens/AdOverlayGUITarnwick.h"
#include "screens/framework/GUIController.h"

namespace {
const AdOverlayGUITarnwick* OpenAd() {
    auto* gui = FerroExtension::GUI::GUIController::Ins();
    if (!gui) return nullptr;
    auto it = gui->listGuis.find(AdOverlayGUITarnwick::kName);
    auto* ad = it == gui->listGuis.end() ? nullptr : dynamic_cast<AdOverlayGUITarnwick*>(it->second.Get());
    return ad && ad->isOpenning ? ad : nullptr;
}
}  // namespace

bool AutopilotAdsTarnwick::AdUp() { return OpenAd() != nullptr; }

bool AutopilotAdsTarnwick::Update() {
    buttons_.Update();
    const AdOverlayGUITarnwick* ad = OpenAd();
    if (!ad) {
        // Makes the next ad count as new, with fresh draws; a press still in progress keeps this
        // busy.
        open_ = false;
        return buttons_.busy();
    }
    const float now = engine::Time::realtimeSinceStartup();
    const bool rewarded = ad->kind() == AdOverlayGUITarnwick::Args::Kind::Rewarded;
    if (!open_) {
        open_ = true;
        ++adsSeen;
        pressAt_ = -1.0f;
        reaction_ = engine::Random::Range(minReactionSeconds, maxReactionSeconds);
        skip_ = rewarded && engine::Random::value() < skipRewardedChance;
        if (skip_) skipAt_ = now + engine::Random::Range(1.0f, AdOverlayGUITarnwick::kRewardedSeconds * 0.7f);
    }
    if (buttons_.busy()) return true;
    const std::string screen = AdOverlayGUITarnwick::kName;
    // If the reward arrives before the early close, the ad falls through to the normal closing
    // below. A press that is refused is tried again next frame.
    if (skip_ && !ad->granted()) {
        if (now >= skipAt_ && buttons_.Press(screen, "CloseButton")) ++skipped;
        return true;
    }
    // Waiting for what a person waits for: the close button (an interstitial, the
    // splash) or the reward line (a rewarded ad), then a reaction time.
    const bool ready = rewarded ? ad->granted() : ScreenButtonsTarnwick::CanPress(screen, "CloseButton");
    if (!ready) return true;
    // Fixed on the first ready frame: ready at 10.0 with a reaction of 0.6 means pressing from
    // 10.6.
    if (pressAt_ < 0.0f) pressAt_ = now + reaction_;
    if (now >= pressAt_) buttons_.Press(screen, "CloseButton");
    return true;
}
