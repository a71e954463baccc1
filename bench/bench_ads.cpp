// A frame with a full-screen house ad up over play on the largest shipped
// level, with the banner strip and the HUD beneath: the UI's share (the ad's
// count-down text changing, layout, draw list, hit tests) and the whole
// frame, which the paused game leaves to the UI (budget: the HUD's 0.2 ms on
// one core).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/MainSceneTarnwick.h"
#include "content/ContentCheckTarnwick.h"
#include "content/models/ModelKitTarnwick.h"
#include "data/CatalogLoaderTarnwick.h"
#include "data/DataManagerTarnwick.h"
#include "data/ListLevelDataTarnwick.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Statics.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiDrawList.h"
#include "game/vocabulary/GUINamesTarnwick.h"
#include "game/GamePlayControllerTarnwick.h"
#include "game/MapTarnwick.h"
#include "screens/framework/GUIController.h"
#include "screens/GamePlayGUITarnwick.h"
#include "screens/SkillCallerTarnwick.h"
#include "screens/AdBannerGUITarnwick.h"
#include "screens/AdOverlayGUITarnwick.h"

namespace {

// The main scene on a fresh engine at 1280 x 720, a hider's game of the last
// level record past its count-down, the scan in use.
struct AdOverPlay {
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::AudioSystem> audio;
    GamePlayGUITarnwick* hud = nullptr;
    AdOverlayGUITarnwick* overlay = nullptr;

    AdOverPlay() {
        engine::Statics::ResetAll();
        engine::Debug::SetEnabled(false);
        engine::EngineOptions o;
        o.seed = 3;
        engine = std::make_unique<engine::Engine>(std::move(o));
        engine::KeyValueStore::Install(std::make_unique<engine::MemoryKeyValueStore>());
        audio = std::make_unique<engine::AudioSystem>(*engine, std::make_unique<engine::NullAudioBackend>());
        engine::Screen::SetResolution(1280, 720);
        ModelKitTarnwick::RegisterAll();
        if (!ContentCheckTarnwick::Run(CatalogLoaderTarnwick::ResolveContentRoot(""), true).ok()) return;
        MainSceneTarnwick::Settings settings;
        settings.music = false;
        settings.startScreens = false;  // play as after the home screen's play button: no loading or home screen up
        settings.ads.house = true;
        MainSceneTarnwick::Register(settings);
        if (!engine->scenes().LoadNow(MainSceneTarnwick::kBuildIndex, engine::LoadSceneMode::Single)) return;
        auto* game = GamePlayControllerTarnwick::Ins();
        auto* data = DataManagerTarnwick::Ins();
        if (!RunUntil([&] { return game->CurrentMap.Get() != nullptr; })) return;
        data->SetCurrentLevel(static_cast<int>(data->levelDatas->Datas.size()) - 1);
        game->LoadLevel();
        if (!RunUntil([&] { return game->CurrentMap.Get() != nullptr; })) return;
        game->StartPlayWithHiderRole(1);  // a gun: the ammunition display is up
        if (!RunUntil([&] { return game->IsPlaying; })) return;
        game->SetPlayerVisible(false);  // unseen, the player cannot lose while frames are timed
        engine->RunFrames(60 * 6);      // past the count-down
        hud = dynamic_cast<GamePlayGUITarnwick*>(
            FerroExtension::GUI::GUIController::Ins()->GetGUI(GUINamesTarnwick::GamePlay));
        if (hud && hud->scanSkillCaller) hud->scanSkillCaller->OnUse();
        auto* gui = FerroExtension::GUI::GUIController::Ins();
        gui->ShowGUI(AdBannerGUITarnwick::kName, AdBannerGUITarnwick::Sample());
        gui->ShowGUI(AdOverlayGUITarnwick::kName, AdOverlayGUITarnwick::Sample());
        overlay = dynamic_cast<AdOverlayGUITarnwick*>(gui->GetGUI(AdOverlayGUITarnwick::kName));
        engine->RunFrames(1);
    }
    ~AdOverPlay() {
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


// What a frame does, by bits of the argument: 1 the count-down text, 2 the
// layout pass, 4 the draw list, 8 the hit tests; 15 is the whole UI share.
enum Part { kText = 1, kLayout = 2, kDrawList = 4, kHitTests = 8, kFrame = 15 };

void BM_AdOverlayUi(benchmark::State& state) {
    AdOverPlay play;
    if (!play.overlay || !play.overlay->isOpenning) {
        state.SkipWithError("no ad up");
        return;
    }
    engine::EventSystem* events = engine::EventSystem::current();
    // Four fingers' worth: the close button, the card, the joystick's half, the view drag's half (all on the ad).
    const glm::vec2 points[] = {{1200, 680}, {640, 360}, {200, 200}, {900, 400}};
    engine::UiDrawList list;
    engine::Canvas::UpdateAllLayouts();
    engine::Canvas::BuildDrawList(list);
    int hits = 0;
    for (auto _ : state) {
        const auto parts = state.range(0);
        if (parts & kText) play.overlay->Update();
        if (parts & kLayout) engine::Canvas::UpdateAllLayouts();
        if (parts & kDrawList) engine::Canvas::BuildDrawList(list);
        if (parts & kHitTests)
            for (const glm::vec2& p : points) hits += events->RaycastTop(p) ? 1 : 0;
        benchmark::DoNotOptimize(list.vertices.data());
    }
    benchmark::DoNotOptimize(hits);
    state.counters["vertices"] = static_cast<double>(list.vertices.size());
    state.counters["batches"] = static_cast<double>(list.batches.size());
}
BENCHMARK(BM_AdOverlayUi)->Arg(kFrame)->Arg(kLayout)->Arg(kText | kDrawList)->Arg(kHitTests)->ArgNames({"parts"})->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The whole headless frame (null renderer) while the ad is up; it stays up until its button is pressed.
void BM_AdOverlayFrame(benchmark::State& state) {
    AdOverPlay play;
    if (!play.overlay || !play.overlay->isOpenning) {
        state.SkipWithError("no ad up");
        return;
    }
    for (auto _ : state) play.engine->RunFrames(1);
    state.counters["adUp"] = play.overlay->isOpenning ? 1 : 0;
}
BENCHMARK(BM_AdOverlayFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
