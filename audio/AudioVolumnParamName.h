#pragma once

// The names of the mixer's exposed volume parameters, in decibels.
struct AudioVolumnParamName {
    static constexpr const char* MASTER = "MasterVolume";
    static constexpr const char* SFX = "SfxVolume";
    static constexpr const char* BG_MUSIC = "MusicVolume";
};
