// A headless frame of play on the largest shipped level (the last level
// record: six bots a side plus the player), and one nearest-opponent pass of
// six against six there, with and without the straight-distance pruning.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/MainSceneTarnwick.h"
#include "characters/PlayerTarnwick.h"
#include "content/ContentCheckTarnwick.h"
#include "content/models/ModelKitTarnwick.h"
#include "data/CatalogLoaderTarnwick.h"
#include "data/DataManagerTarnwick.h"
#include "data/ListLevelDataTarnwick.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Statics.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/GameCharactersControllerTarnwick.h"
#include "game/GamePlayControllerTarnwick.h"
#include "game/MapTarnwick.h"

namespace {

// The main scene on a fresh engine, a game of the last level record in play
// as a hider, every bot started.
struct GameInPlay {
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::AudioSystem> audio;
    bool ok = false;

    GameInPlay() {
        engine::Statics::ResetAll();
        engine::Debug::SetEnabled(false);
        engine::EngineOptions o;
        o.seed = 3;
        engine = std::make_unique<engine::Engine>(std::move(o));
        engine::KeyValueStore::Install(std::make_unique<engine::MemoryKeyValueStore>());
        audio = std::make_unique<engine::AudioSystem>(*engine, std::make_unique<engine::NullAudioBackend>());
        ModelKitTarnwick::RegisterAll();
        if (!ContentCheckTarnwick::Run(CatalogLoaderTarnwick::ResolveContentRoot(""), true).ok()) return;
        MainSceneTarnwick::Settings settings;
        settings.music = false;  // headless: no tracks to render
        settings.startScreens = false;  // play as after the home screen's play button: no loading or home screen up
        MainSceneTarnwick::Register(settings);
        if (!engine->scenes().LoadNow(MainSceneTarnwick::kBuildIndex, engine::LoadSceneMode::Single)) return;
        auto* game = GamePlayControllerTarnwick::Ins();
        auto* data = DataManagerTarnwick::Ins();
        if (!RunUntil([&] { return game->CurrentMap.Get() != nullptr; })) return;
        data->SetCurrentLevel(static_cast<int>(data->levelDatas->Datas.size()) - 1);
        game->LoadLevel();
        if (!RunUntil([&] { return game->CurrentMap.Get() != nullptr; })) return;
        game->StartPlayWithHiderRole();
        ok = RunUntil([&] { return game->IsPlaying; });
        // Unseen, the player cannot lose: only the bots fight while frames are timed.
        if (ok) game->SetPlayerVisible(false);
        engine->RunFrames(60);  // the bots under way
    }
    ~GameInPlay() {
        engine->Shutdown();
        audio.reset();
        engine.reset();
        engine::KeyValueStore::Uninstall();
        engine::Statics::ResetAll();
    }
    template <class F>
    bool RunUntil(F pred) {
        for (int i = 0; i < 1200 && !pred(); ++i) engine->RunFrames(1);
        return pred();
    }
};

void BM_HeadlessFrameOfPlay(benchmark::State& state) {
    GameInPlay game;
    if (!game.ok) {
        state.SkipWithError("no game in play");
        return;
    }
    auto* roster = GameCharactersControllerTarnwick::Ins();
    state.counters["characters"] =
        static_cast<double>(roster->activingHiders.size() + roster->activingSeekers.size());
    for (auto _ : state) {
        game.engine->RunFrames(1);
        if (!GamePlayControllerTarnwick::Ins()->IsPlaying) {
            state.SkipWithError("the game ended during the benchmark");
            return;
        }
    }
}
BENCHMARK(BM_HeadlessFrameOfPlay)->Unit(benchmark::kMicrosecond)->Iterations(300)->Repetitions(5);

void BM_NearestOpponentPass(benchmark::State& state) {
    GameInPlay game;
    if (!game.ok) {
        state.SkipWithError("no game in play");
        return;
    }
    auto* roster = GameCharactersControllerTarnwick::Ins();
    roster->pruneNearestOpponent = state.range(0) != 0;
    // Six a side: drop the extra living characters from the lists for the pass.
    auto hiders = roster->activingHiders, seekers = roster->activingSeekers;
    if (roster->activingHiders.size() > 6) roster->activingHiders.resize(6);
    if (roster->activingSeekers.size() > 6) roster->activingSeekers.resize(6);
    long queries = 0, passes = 0;
    for (auto _ : state) {
        roster->lastTimeChangeCharacterNearestTaget = -1e9f;
        roster->CheckAndSetNearestOpponent();
        queries += roster->lastPassPathQueries;
        ++passes;
    }
    state.counters["paths_per_pass"] = passes ? static_cast<double>(queries) / passes : 0.0;
    roster->activingHiders = hiders;
    roster->activingSeekers = seekers;
}
BENCHMARK(BM_NearestOpponentPass)->Arg(0)->Arg(1)->ArgNames({"pruned"})->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
