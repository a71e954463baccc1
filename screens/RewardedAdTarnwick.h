#pragma once
#include <functional>
#include <string>

#include "engine/core/StaticSlot.h"

// The screens' way to a rewarded ad. While an ad service is present it sets
// Service, which shows the ad for a placement and later reports whether it
// was watched to the end; with no service the reward is granted at once.
class RewardedAdTarnwick {
public:
    using Result = std::function<void(bool watched)>;
    // Shows an ad for `placement` and calls the result exactly once, now or later.
    using Show = std::function<void(const std::string& placement, Result result)>;

    // Set by the ad service while it exists; empty: no ad service.
    static inline engine::StaticSlot<Show> Service;

    static bool HasService() { return static_cast<bool>(Service); }
    // Asks the service for an ad; without one, `result(true)` runs before this returns.
    static void ShowRewardedAd(const std::string& placement, Result result);
};
