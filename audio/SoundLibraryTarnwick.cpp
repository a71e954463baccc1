#include "audio/SoundLibraryTarnwick.h"

#include <algorithm>
#include <map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSynth.h"

std::shared_ptr<engine::AudioClip> SoundLibraryTarnwick::Get(const std::string& name) {
    static std::map<std::string, std::shared_ptr<engine::AudioClip>> rendered;
    if (auto it = rendered.find(name); it != rendered.end()) return it->second;
    auto clip = engine::AudioSynth::Render(name);
    if (clip) rendered.emplace(name, clip);
    return clip;
}

bool SoundLibraryTarnwick::Has(const std::string& name) {
    const auto& names = engine::AudioSynth::PresetNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

void SoundLibraryTarnwick::RenderEffects() {
    const auto& music = MusicNames();
    for (const std::string& name : engine::AudioSynth::PresetNames())
        if (std::find(music.begin(), music.end(), name) == music.end()) Get(name);
}

const std::vector<std::string>& SoundLibraryTarnwick::SfxNames() {
    static const std::vector<std::string> names = {"pickup", "weapon_pickup", "reload_complete", "lose", "win"};
    return names;
}

const std::vector<std::string>& SoundLibraryTarnwick::MusicNames() {
    static const std::vector<std::string> names = {"music_home", "music_game_1", "music_game_2"};
    return names;
}
