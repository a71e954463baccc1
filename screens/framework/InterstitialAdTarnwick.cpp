/*
 * Puts an interstitial request ahead of a screen change, handing the continuation to the ad
 * gateway or running it directly, never both.
 */
#include "screens/framework/InterstitialAdTarnwick.h"

#include <utility>

#include "data/DataManagerTarnwick.h"
#include "services/MaxMediationController.h"
#include "services/RemoteConfigManager.h"

void InterstitialAdTarnwick::ShowThen(const std::string& placement, Switch which, std::function<void()> then) {
    const DataManagerTarnwick* store = DataManagerTarnwick::Ins();
    const RemoteConfigManager* config = RemoteConfigManager::Ins();
    // Without a remote config this is false, so no ad is requested and the continuation runs at
    // once.
    const bool wanted = config && (which == Switch::HomeButton ? config->fullShowHomeButton : config->fullShowBack);
    MaxMediationController* ads = MaxMediationController::Ins();
    if (store && store->CanShowFull() && wanted && ads) {
        ads->ShowInterstitial(placement, std::move(then), true);
        return;
    }
    if (then) then();
}
