#pragma once

// Ad formats of the revenue sums; the names are part of stored keys.
enum class AdFormat { interstitial = 0, video_rewarded = 1, banner = 2 };

inline const char* AdFormatName(AdFormat f) {
    switch (f) {
        case AdFormat::interstitial: return "interstitial";
        case AdFormat::video_rewarded: return "video_rewarded";
        case AdFormat::banner: return "banner";
    }
    return "interstitial";
}
