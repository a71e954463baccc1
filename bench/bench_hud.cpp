// The HUD's share of a frame of play: layout, draw list and hit-testing of
// every canvas (the HUD over the touch layer) on the largest shipped level,
// with a skill's overlay counting down and the ammunition text changing
// every frame (budget: 0.2 ms on one core).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/HudInPlayBench.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "screens/GamePlayGUITarnwick.h"
#include "screens/SkillCallerTarnwick.h"

namespace {

glm::vec2 Centre(engine::GameObject* go) {
    const glm::vec4 b = go->GetComponent<engine::RectTransform>()->ScreenBounds();
    return {b.x + b.z / 2, b.y + b.w / 2};
}

// What a frame does, by bits of the argument: 1 a text change, 2 the layout
// pass, 4 the draw list, 8 the hit tests; 15 is the whole frame.
enum Part { kText = 1, kLayout = 2, kDrawList = 4, kHitTests = 8, kFrame = 15 };

void BM_HudFrame(benchmark::State& state) {
    HudInPlay play;
    if (!play.hud || !play.hud->gameObject()->activeInHierarchy()) {
        state.SkipWithError("no HUD in play");
        return;
    }
    engine::EventSystem* events = engine::EventSystem::current();
    engine::Canvas::UpdateAllLayouts();
    // Four fingers' worth of hit tests: two buttons, the joystick's half, the view drag's half.
    const glm::vec2 points[] = {Centre(play.hud->jumpButton->gameObject()),
                                Centre(play.hud->scanSkillCaller->gameObject()), {200, 200}, {900, 400}};
    engine::UiDrawList list;
    engine::Canvas::BuildDrawList(list);
    int frame = 0, hits = 0;
    for (auto _ : state) {
        const auto parts = state.range(0);
        if (parts & kText) play.hud->OnBulletNumChange(frame % 13, 12);
        ++frame;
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
BENCHMARK(BM_HudFrame)->Arg(kFrame)->Arg(kLayout)->Arg(kText | kDrawList)->Arg(kHitTests)->ArgNames({"parts"})->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
