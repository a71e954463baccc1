#pragma once
#include <string>

// One paid ad impression, as the ad service reports it.
struct ImpressionData {
    std::string CountryCode;
    std::string NetworkName;
    std::string AdUnitIdentifier;
    std::string Placement;
    double Revenue = 0.0;  // US dollars
    std::string AdFormat;  // "interstitial", "video_reward" or "banner"
};
