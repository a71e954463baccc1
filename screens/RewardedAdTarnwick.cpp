#include "screens/RewardedAdTarnwick.h"

#include <utility>

void RewardedAdTarnwick::ShowRewardedAd(const std::string& placement, Result result) {
    if (!result) result = [](bool) {};
    if (Service) {
        // A copy: the service may replace itself while showing.
        const Show service = Service.get();
        service(placement, std::move(result));
        return;
    }
    result(true);
}
