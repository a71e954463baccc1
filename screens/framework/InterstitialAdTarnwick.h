#pragma once
#include <functional>
#include <string>

// The screens' way to an interstitial before they move on: when the progress
// store allows one (CanShowFull: an ad service exists and the level counter
// has reached 3) and the remote switch for that kind of button is on, the ad
// gateway is asked for one at `placement`, counting for the cap, and `then`
// runs once the request is over (the frame after the ad closed, or the next
// frame when none was shown). Otherwise `then` runs before this returns.
// `then` may run when the caller's screen has been closed meanwhile: it checks.
class InterstitialAdTarnwick {
public:
    enum class Switch { HomeButton, Back };  // fullShowHomeButton, fullShowBack
    static void ShowThen(const std::string& placement, Switch which, std::function<void()> then);
};
