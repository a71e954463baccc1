#pragma once

// The names of the mixer's groups.
struct AudioGroupName {
    static constexpr const char* MASTER = "Master";
    static constexpr const char* BG_MUSIC = "Music";
    static constexpr const char* SFX = "SFX";
};
