// A whole frame with the shop open over the main scene and a loaded level:
// the shop's layout and draw list, its turning preview character and pet
// drawn by the preview camera into its render texture, and the level behind.
// Drawn by the GL backend at 1280x720 into an off-screen target (waiting for
// the software rasteriser; set LP_NUM_THREADS=2 for the budget's two
// threads), and with the null backend (the same scene, nothing drawn).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/MainSceneTarnwick.h"
#include "app/PresentationTarnwick.h"
#include "content/ContentCheckTarnwick.h"
#include "content/models/ModelKitTarnwick.h"
#include "data/CatalogLoaderTarnwick.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Statics.h"
#include "engine/render/Camera.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/ui/Screen.h"
#include "game/vocabulary/GUINamesTarnwick.h"
#include "game/GamePlayControllerTarnwick.h"
#include "game/MapTarnwick.h"
#include "screens/framework/GUIController.h"
#include "screens/ShopGUITarnwick.h"

namespace {

void RunShopFrames(benchmark::State& state, PresentationTarnwick::Mode mode) {
    engine::Statics::ResetAll();
    engine::Debug::SetEnabled(false);
    PresentationTarnwick::Options po;
    po.mode = mode;
    std::string why;
    auto presentation = PresentationTarnwick::Open(po, why);
    if (!presentation) {
        state.SkipWithError(why.c_str());
        return;
    }
    bool shopOpen = false;
    {
        engine::EngineOptions o;
        o.seed = 3;
        engine::Engine world(std::move(o));
        engine::KeyValueStore::Install(std::make_unique<engine::MemoryKeyValueStore>());
        engine::AudioSystem audio(world, std::make_unique<engine::NullAudioBackend>());
        engine::Screen::SetResolution(1280, 720);
        presentation->Attach(world);
        ModelKitTarnwick::RegisterAll();
        MainSceneTarnwick::Settings settings;
        settings.music = false;
        settings.startScreens = false;
        if (ContentCheckTarnwick::Run(CatalogLoaderTarnwick::ResolveContentRoot(""), true).ok()) {
            MainSceneTarnwick::Register(settings);
            if (world.scenes().LoadNow(MainSceneTarnwick::kBuildIndex, engine::LoadSceneMode::Single)) {
                auto* game = GamePlayControllerTarnwick::Ins();
                for (int i = 0; i < 600 && !game->CurrentMap.Get(); ++i) world.Frame();
                FerroExtension::GUI::GUIController::Ins()->ShowGUI(GUINamesTarnwick::Shop);
                for (int i = 0; i < 90; ++i) world.Frame();  // the slide settles, textures are uploaded
                auto* shop = dynamic_cast<ShopGUITarnwick*>(
                    FerroExtension::GUI::GUIController::Ins()->GetGUI(GUINamesTarnwick::Shop));
                shopOpen = shop && shop->isOpenning && shop->previewCamera && shop->previewCamera->enabled();
                // Argument 0: the preview camera switched off, to tell its share of the frame.
                if (shopOpen && state.range(0) == 0) shop->previewCamera->SetEnabled(false);
            }
        }
        if (shopOpen) {
            presentation->Finish();
            for (auto _ : state) {
                world.Frame();
                presentation->Finish();
            }
        }
        presentation->Detach();
        world.Shutdown();
    }
    engine::KeyValueStore::Uninstall();
    engine::Statics::ResetAll();
    if (!shopOpen) {
        state.SkipWithError("the shop did not open with its preview camera drawing");
        return;
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ShopFrameGl(benchmark::State& state) { RunShopFrames(state, PresentationTarnwick::Mode::Screenshot); }
void BM_ShopFrameNullBackend(benchmark::State& state) { RunShopFrames(state, PresentationTarnwick::Mode::Headless); }

BENCHMARK(BM_ShopFrameGl)->Arg(1)->Arg(0)->ArgNames({"preview"})->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ShopFrameNullBackend)->Arg(1)->ArgNames({"preview"})->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
