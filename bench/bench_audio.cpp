// Mixing one device buffer of 32 playing voices.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/AudioSynth.h"
#include "engine/audio/VoiceMixer.h"

namespace {

void BM_Mix32Voices(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    const char* presets[] = {"gunshot", "footstep_loop", "music_game_1", "pickup"};
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    for (const char* p : presets) clips.push_back(engine::AudioSynth::Render(p));
    // The 32 voices take the four clips in turn, so each clip is played by eight of them: voice
    // index 5, for example, gets clip 5 % 4 = 1, the footstep loop. Clips are rendered before the
    // timed loop, which leaves synthesis out of the result.
    std::vector<engine::AudioVoice> voices(32);
    for (int i = 0; i < 32; ++i) {
        auto& v = voices[static_cast<std::size_t>(i)];
        v.id = static_cast<std::uint64_t>(i + 1);
        v.generation = 1;
        v.clip = clips[static_cast<std::size_t>(i) % clips.size()];
        v.loop = true;  // every voice sounds for the whole run
        v.gainLeft = 0.5f;
        v.gainRight = 0.3f;
    }
    engine::VoiceMixer mixer(44100);
    // Two floats per frame, one for each side: the argument 1024 gives a buffer of 2048.
    std::vector<float> out(2 * static_cast<std::size_t>(frames));
    for (auto _ : state) {
        mixer.Mix(voices, out.data(), frames);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_Mix32Voices)->Arg(1024)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
