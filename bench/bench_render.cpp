// Cost of a full frame of the largest shipped level with the demo's twelve
// characters, four pets and the pick-ups: drawn by the GL backend at 1280x720
// into an off-screen target (waiting for the software rasteriser to finish),
// and with the null backend (the same scene, nothing drawn). Each view is
// held still for the whole run (argument 0: the overview of the level, 1: the
// follow view behind a character), so repetitions
// measure the same picture. Set LP_NUM_THREADS=2 for the budget's two
// rasteriser threads.
#include <benchmark/benchmark.h>

#include <atomic>
#include <string>
#include <vector>

#include "app/demo/DemoDirectorTarnwick.h"
#include "app/demo/DemoTarnwick.h"
#include "app/PresentationTarnwick.h"
#include "content/LevelScenesTarnwick.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

// The level with the most geometry, by build index.
int LargestLevel() {
    std::vector<LevelProblemTarnwick> problems;
    auto levels = LevelScenesTarnwick::LoadAll(LevelScenesTarnwick::DefaultDirectory(), problems);
    int best = 1;
    std::size_t most = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const auto& l = levels[i];
        std::size_t n = l.floors.size() + l.walls.size() + l.obstacles.size() + l.boxes.size() + l.props.size();
        if (n > most) {
            most = n;
            best = static_cast<int>(i) + 1;
        }
    }
    return best;
}

void RunDemoFrames(benchmark::State& state, PresentationTarnwick::Mode mode, bool gles) {
    engine::Debug::SetEcho(false);
    PresentationTarnwick::Options po;
    po.mode = mode;
    po.gles = gles;
    std::string why;
    auto presentation = PresentationTarnwick::Open(po, why);
    if (!presentation) {
        state.SkipWithError(why.c_str());
        return;
    }
    int level = LargestLevel();
    {
        engine::Engine world;
        std::vector<LevelProblemTarnwick> problems;
        LevelScenesTarnwick::Register(LevelScenesTarnwick::DefaultDirectory(), problems);
        presentation->Attach(world);
        if (!DemoTarnwick::Build(world, level, why)) {
            presentation->Detach();
            state.SkipWithError(why.c_str());
            return;
        }
        auto* director = engine::GameObject::Find("Demo Director");
        auto* hold = director ? director->GetComponent<DemoDirectorTarnwick>() : nullptr;
        if (!hold || !hold->overview || !hold->follow) {
            presentation->Detach();
            state.SkipWithError("the show-case has no camera director");
            return;
        }
        hold->switchEvery = 1e9f;
        world.Frame();
        if (state.range(0) == 1) hold->Switch();
        // Past the camera blend: meshes and textures uploaded, everyone walking.
        for (int i = 0; i < 90; ++i) world.Frame();
        presentation->Finish();
        for (auto _ : state) {
            world.Frame();
            presentation->Finish();
        }
        presentation->Detach();
        world.Shutdown();
    }
    state.counters["level"] = level;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_DemoFrameGl(benchmark::State& state) { RunDemoFrames(state, PresentationTarnwick::Mode::Screenshot, false); }
void BM_DemoFrameGles(benchmark::State& state) { RunDemoFrames(state, PresentationTarnwick::Mode::Screenshot, true); }
void BM_DemoFrameNullBackend(benchmark::State& state) { RunDemoFrames(state, PresentationTarnwick::Mode::Headless, false); }

BENCHMARK(BM_DemoFrameGl)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DemoFrameGles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DemoFrameNullBackend)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
