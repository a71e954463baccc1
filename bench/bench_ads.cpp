// A frame with a full-screen house ad up over play on the largest shipped
// level, with the banner strip and the HUD beneath: the UI's share (the ad's
// count-down text changing, layout, draw list, hit tests) and the whole
// frame, which the paused game leaves to the UI (budget: the HUD's 0.2 ms on
// one core).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/HudInPlayBench.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiDrawList.h"
#include "screens/AdBannerGUITarnwick.h"
#include "screens/AdOverlayGUITarnwick.h"
#include "screens/framework/GUIController.h"

namespace {

// The HUD's game in play with the house ads connected, the banner and a rewarded ad up over it.
struct AdOverPlay {
    HudInPlay play{true};
    std::unique_ptr<engine::Engine>& engine = play.engine;
    AdOverlayGUITarnwick* overlay = nullptr;

    AdOverPlay() {
        auto* gui = FerroExtension::GUI::GUIController::Ins();
        if (!play.hud || !gui) return;
        gui->ShowGUI(AdBannerGUITarnwick::kName, AdBannerGUITarnwick::Sample());
        gui->ShowGUI(AdOverlayGUITarnwick::kName, AdOverlayGUITarnwick::Sample());
        overlay = dynamic_cast<AdOverlayGUITarnwick*>(gui->GetGUI(AdOverlayGUITarnwick::kName));
        engine->RunFrames(1);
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
