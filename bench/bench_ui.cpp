// Layout and draw-list building of a screen of 200 widgets (budget: 0.2 ms a frame).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

namespace {

// 100 cells in a grid, each an image with a label: 200 widgets plus their nodes.
void BM_UiLayoutAndDrawList(benchmark::State& state) {
    // The engine is declared before the scene is built and lives until the benchmark returns, so
    // the objects, components and draw list below are created and used within its lifetime.
    engine::Engine engine;
    engine::Screen::SetResolution(1280, 720);
    auto* root = engine::GameObject::Create("Canvas");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::CanvasScaler>()->referenceResolution = {1280, 720};
    auto* gridGo = engine::GameObject::Create("Grid", &root->transform());
    auto* gridRect = gridGo->AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with a zero size delta stretch the grid over the whole canvas.
    // The labels below fill their cells the same way.
    gridRect->SetAnchors({0, 0}, {1, 1});
    gridRect->SetSizeDelta({0, 0});
    auto* grid = gridGo->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {120, 60};
    // One sprite is created here and shared by all 100 cells, so the images differ only in where
    // they are drawn.
    auto sprite = engine::SpriteFactory::RoundedRect(32, 32, 8);
    for (int i = 0; i < 100; ++i) {
        auto* cell = engine::GameObject::Create("Cell", &gridGo->transform());
        cell->AddComponent<engine::RectTransform>();
        auto* img = cell->AddComponent<engine::Image>();
        img->SetSprite(sprite);
        img->SetType(engine::Image::Type::Sliced);
        auto* labelGo = engine::GameObject::Create("Label", &cell->transform());
        auto* lr = labelGo->AddComponent<engine::RectTransform>();
        lr->SetAnchors({0, 0}, {1, 1});
        lr->SetSizeDelta({0, 0});
        auto* t = labelGo->AddComponent<engine::Text>();
        // The labels alternate between Chinese and Latin text, and the number makes each string
        // distinct: cell 3 reads "领取 3", cell 4 "Level 4".
        t->SetText(i % 2 ? "领取 " + std::to_string(i) : "Level " + std::to_string(i));
        t->SetFontSize(18);
    }
    engine::UiDrawList list;
    engine::Canvas::BuildDrawList(list);  // first frame builds meshes and glyphs
    for (auto _ : state) {
        // Nothing in the scene changes between iterations, so the loop times a repeated build of
        // an unchanged screen into the same list.
        engine::Canvas::BuildDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    // The counters are read once after the loop, so they describe the list as the last build left
    // it rather than a total over the iterations.
    state.counters["vertices"] = static_cast<double>(list.vertices.size());
    state.counters["batches"] = static_cast<double>(list.batches.size());
}
BENCHMARK(BM_UiLayoutAndDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
