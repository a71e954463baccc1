#pragma once
#include <functional>
#include <string>

// The screens' way to a rewarded ad: through the screen manager's
// `rewardedAds` while an ad service is connected to it; with none (or no
// screen manager) the reward is granted at once.
class RewardedAdTarnwick {
public:
    using Result = std::function<void(bool watched)>;

    static bool HasService();
    // Asks the service for an ad; without one, `result(true)` runs before this returns.
    // The result is called exactly once, now or later.
    static void ShowRewardedAd(const std::string& placement, Result result);
};
