#pragma once

// The ad kinds the gateway starts, combined by bitwise or.
enum TypeAdsMax : int {
    Inter = 1,          // interstitial
    Banner = 2,
    Reward = 4,         // rewarded
    Inter_Reward = 8,   // rewarded interstitial
    MRec = 16,          // medium rectangle
};

inline TypeAdsMax operator|(TypeAdsMax a, TypeAdsMax b) { return static_cast<TypeAdsMax>(int(a) | int(b)); }
