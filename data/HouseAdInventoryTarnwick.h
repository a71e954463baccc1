#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/ContentProblemTarnwick.h"

// One ad of the house ad network: a card promoting one of the game's own
// items or screens, with a picture of the game's model kit.
struct HouseAdCardTarnwick {
    std::string ID;
    bool interstitial = false, rewarded = false, banner = false, appOpen = false;  // kinds it may serve as
    std::string Title;    // 1..10 characters
    std::string Body;     // 1..40 characters; 1..16 on a banner card
    std::string Picture;  // a picture of the picture library
};

// The house network's inventory, "Data/Ads/HouseAds.json" under the content
// folder: {"Kind": "HouseAdInventoryTarnwick", "cards": [{"ID", "Kinds":
// ["interstitial", "rewarded", "banner", "app_open"], "Title", "Body",
// "Picture"}, ...]}. Every kind must be served by at least one card.
class HouseAdInventoryTarnwick {
public:
    static constexpr const char* kFile = "Data/Ads/HouseAds.json";
    static constexpr std::size_t kMaxCards = 64;
    static constexpr std::size_t kMaxTitle = 10, kMaxBody = 40, kMaxBannerBody = 16;

    std::vector<HouseAdCardTarnwick> cards;

    // Reads and checks the file; every fault is one problem (path relative to
    // the content folder). hasPicture answers whether a picture name exists;
    // empty: pictures are not checked. Cards with a fault are left out.
    static HouseAdInventoryTarnwick Load(const std::filesystem::path& contentRoot,
                                         std::vector<ContentProblemTarnwick>& problems,
                                         const std::function<bool(const std::string&)>& hasPicture = {});
};
