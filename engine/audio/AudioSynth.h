#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Makes every sound of the game from code (no sound files ship). Output is
// deterministic (fixed noise seed, never the game's random generator), mono,
// peak-normalised to -1 dBFS. Presets ending in "_loop" and the music loop
// seamlessly.
//   SFX index 0..4: "pickup", "weapon_pickup", "reload_complete", "lose", "win"
//   others: "button_click", "footstep_loop", "melee_swing", "gunshot", "shotgun",
//   "bow", "box_break", "death_cry_1".."death_cry_3", "lucky_spin",
//   "music_home", "music_game_1", "music_game_2"
class AudioSynth {
public:
    static constexpr int kSampleRate = 44100;

    static const std::vector<std::string>& PresetNames();
    // Null for an unknown name.
    static std::shared_ptr<AudioClip> Render(const std::string& preset, int sampleRate = kSampleRate);
};

}  // namespace engine
