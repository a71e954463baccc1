#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

// The game's clips by synthesiser preset name (the names the catalog records
// and the scene data use). Each is rendered once and then shared for the rest
// of the run, so one name always gives the same clip (and identity): the
// effects all at once by RenderEffects (the audio scene does that at start,
// so no frame of play stalls on a first shot and memory does not creep up
// over the first games as new weapons are fired), the music on first use
// (a track takes seconds). Main thread only.
class SoundLibraryTarnwick {
public:
    // Null for a name no preset has.
    static std::shared_ptr<engine::AudioClip> Get(const std::string& name);
    static bool Has(const std::string& name);
    // Renders every preset that is not music (MusicNames).
    static void RenderEffects();

    // The indexed effects in index order: booster or key, weapon pick-up,
    // reload complete, game lost, game won.
    static const std::vector<std::string>& SfxNames();
    // The music: the home screen's, then the game tracks.
    static const std::vector<std::string>& MusicNames();
    static constexpr const char* kButtonClick = "button_click";
};
