/*
 * Passes a rewarded ad request to the screen manager's hook, or grants the reward itself when
 * there is none.
 */
#include "screens/framework/RewardedAdTarnwick.h"

#include <utility>

#include "screens/framework/GUIController.h"

namespace {
using FerroExtension::GUI::GUIController;
}

bool RewardedAdTarnwick::HasService() {
    const GUIController* gui = GUIController::Ins();
    return gui && gui->rewardedAds;
}

void RewardedAdTarnwick::ShowRewardedAd(const std::string& placement, Result result) {
    // An empty callback becomes one that does nothing, so both paths below can call it untested.
    if (!result) result = [](bool) {};
    if (HasService()) {
        // A copy: the service may replace itself while showing.
        const auto service = GUIController::Ins()->rewardedAds;
        service(placement, std::move(result));
        return;
    }
    result(true);
}
