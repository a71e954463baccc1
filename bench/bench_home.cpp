// The app start as a person sees it, frame by frame at 60 paced frames per
// second: the main scene built with its music, the loading screen's seconds,
// then the frame that opens the home screen and starts its music (budget: a
// frame, 16.7 ms). The run's sounds are made once per process, so each
// process times one start: run it several times for a median
// (--benchmark_repetitions would time a warm library), one variant per
// process (--benchmark_filter=music:1 or music:0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

#include "app/MainSceneTarnwick.h"
#include "content/ContentCheckTarnwick.h"
#include "content/models/ModelKitTarnwick.h"
#include "data/CatalogLoaderTarnwick.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Statics.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/ui/Screen.h"
#include "screens/HomeGUITarnwick.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_HomeFirstOpen(benchmark::State& state) {
    for (auto _ : state) {
        engine::Statics::ResetAll();
        engine::Debug::SetEnabled(false);
        engine::EngineOptions o;
        o.seed = 3;
        auto engine = std::make_unique<engine::Engine>(std::move(o));
        engine::KeyValueStore::Install(std::make_unique<engine::MemoryKeyValueStore>());
        auto audio = std::make_unique<engine::AudioSystem>(*engine, std::make_unique<engine::NullAudioBackend>());
        engine::Screen::SetResolution(1280, 720);
        ModelKitTarnwick::RegisterAll();
        if (!ContentCheckTarnwick::Run(CatalogLoaderTarnwick::ResolveContentRoot(""), true).ok()) {
            state.SkipWithError("content check failed");
            return;
        }
        MainSceneTarnwick::Settings settings;  // the loading screen first, as the game starts
        settings.music = state.range(0) != 0;    // music:0 shows what the opening costs without any
        MainSceneTarnwick::Register(settings);
        const auto built = Clock::now();
        if (!engine->scenes().LoadNow(MainSceneTarnwick::kBuildIndex, engine::LoadSceneMode::Single)) {
            state.SkipWithError("no main scene");
            return;
        }
        const double startMs = Ms(Clock::now() - built);
        auto homeUp = [] {  // asked without making the screen (GetGUI would)
            const HomeGUITarnwick* home = HomeGUITarnwick::Ins();
            return home && home->isOpenning;
        };
        double openMs = -1, worstBeforeMs = 0;
        for (int frame = 0; frame < 60 * 10 && openMs < 0; ++frame) {
            const auto t0 = Clock::now();
            engine->RunFrames(1);
            const double ms = Ms(Clock::now() - t0);
            if (homeUp()) openMs = ms;
            else if (frame > 0) worstBeforeMs = std::max(worstBeforeMs, ms);
            std::this_thread::sleep_until(t0 + std::chrono::microseconds(16667));
        }
        if (openMs < 0) {
            state.SkipWithError("the home screen never opened");
            return;
        }
        state.SetIterationTime(openMs / 1000.0);
        state.counters["start_ms"] = startMs;
        state.counters["worst_loading_frame_ms"] = worstBeforeMs;
        engine->Shutdown();
        audio.reset();
        engine.reset();
        engine::KeyValueStore::Uninstall();
        engine::Statics::ResetAll();
    }
}
BENCHMARK(BM_HomeFirstOpen)->Arg(1)->Arg(0)->ArgNames({"music"})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
