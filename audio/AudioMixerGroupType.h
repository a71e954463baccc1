#pragma once
#include <cstdint>

// Which mixer group a sound plays through.
enum class AudioMixerGroupType : std::int32_t { Master = 0, BgMusic = 1, SFX = 2 };
