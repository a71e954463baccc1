#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

// The game's clips by synthesiser preset name (the names the catalog records
// and the scene data use). Each is rendered once and then shared for the rest
// of the run, so one name always gives the same clip (and identity). The app
// queues every clip it will play on a worker thread at start
// (RenderInBackground), so the music is made while the loading screen shows
// instead of stalling the first opening of the home screen; Get returns a
// rendered clip at once, waits for one the worker is making, and renders any
// other on the calling thread. Every effect is made at start (RenderEffects,
// from the audio scene), so no frame of play stalls on a first shot and
// memory does not creep up over the first games. Any thread.
class SoundLibraryTarnwick {
public:
    // Null for a name no preset has.
    static std::shared_ptr<engine::AudioClip> Get(const std::string& name);
    static bool Has(const std::string& name);
    // The clip when it is already rendered, else null: never renders or waits.
    static std::shared_ptr<engine::AudioClip> Ready(const std::string& name);
    // Renders every preset that is not music (MusicNames); returns when all are made.
    static void RenderEffects();
    // Queues for the worker the effects, then, with music, the game tracks
    // and the home screen's; returns at once.
    static void RenderInBackground(bool music);
    // Every preset that is not music, in preset order.
    static std::vector<std::string> EffectNames();

    // The indexed effects in index order: booster or key, weapon pick-up,
    // reload complete, game lost, game won.
    static const std::vector<std::string>& SfxNames();
    // The music: the home screen's, then the game tracks.
    static const std::vector<std::string>& MusicNames();
    static constexpr const char* kButtonClick = "button_click";
};
