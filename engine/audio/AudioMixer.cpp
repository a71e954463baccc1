/*
 * Builds a fixed tree of three groups and looks them up by parameter or path. SetFloat and
 * GetFloat share ByParameter, whose null result becomes their false. Groups are shared, so a level
 * set here changes the Gain seen by everyone holding that group.
 */
#include "engine/audio/AudioMixer.h"

namespace engine {

AudioMixer::AudioMixer() {
    auto master = std::make_shared<AudioMixerGroup>("Master", "MasterVolume", nullptr);
    groups_ = {master, std::make_shared<AudioMixerGroup>("Music", "MusicVolume", master),
               std::make_shared<AudioMixerGroup>("SFX", "SfxVolume", master)};
}

AudioMixerGroup* AudioMixer::ByParameter(const std::string& parameter) const {
    for (const auto& g : groups_)
        if (g->volumeParameter() == parameter) return g.get();
    return nullptr;
}

bool AudioMixer::SetFloat(const std::string& parameter, float db) {
    AudioMixerGroup* g = ByParameter(parameter);
    if (g) g->SetVolumeDb(db);
    return g != nullptr;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& db) const {
    const AudioMixerGroup* g = ByParameter(parameter);
    // On a miss `db` keeps the caller's value.
    if (g) db = g->volumeDb();
    return g != nullptr;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(const std::string& subPath) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> found;
    // "Master" matches all three groups, since the children's paths start with it.
    for (const auto& g : groups_)
        if (g->path().find(subPath) != std::string::npos) found.push_back(g);
    return found;
}

}  // namespace engine
