// The yardstick for the game's frames in a window: the cheapest picture a
// 3D frame can be, one lit opaque layer over the whole window (a cleared
// target, one depth-tested lit fragment per pixel, the buffer swap), drawn
// through the same GL backend and window as the game. The game's work per
// frame divided by this one's, measured in the same minute on the same
// cores, says how many such layers a frame of play costs whatever the load
// of the machine. Run it in a real window (under Xvfb: xvfb-run, with
// LP_NUM_THREADS=2 and taskset for the budget's two rasteriser threads);
// bench/window_play.sh does that beside the game.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render_gl/GlRenderBackend.h"

namespace {

void BM_FullScreenLitLayer(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    engine::SdlPlatform platform;
    engine::WindowOptions wo;
    wo.width = static_cast<int>(state.range(0));
    wo.height = static_cast<int>(state.range(1));
    wo.vsync = false;  // the work, not the display's pace
    if (!platform.Open(wo)) {
        state.SkipWithError(platform.error().c_str());
        return;
    }
    {
        engine::Engine world;
        engine::GlRenderBackend backend(false);
        backend.SetReuse(false);  // the picture never changes; it must be drawn every time all the same
        engine::RenderSystem render(world, backend);
        engine::GameObject* eye = engine::GameObject::Create("Camera");
        eye->transform().SetPosition({0, 10, 0});
        eye->transform().SetEulerAngles({90, 0, 0});  // straight down
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        engine::GameObject* sun = engine::GameObject::Create("Sun");
        sun->transform().SetEulerAngles({50, 30, 0});
        sun->AddComponent<engine::Light>();
        engine::GameObject* layer = engine::GameObject::Create("Layer");
        layer->transform().SetLocalScale({1000, 1, 1000});  // far past every edge of the view
        auto* renderer = layer->AddComponent<engine::MeshRenderer>();
        renderer->SetMesh(engine::Mesh::Plane());
        auto material = std::make_shared<engine::Material>("Layer");
        material->SetColor({0.6f, 0.6f, 0.6f, 1});
        renderer->SetSharedMaterial(material);
        auto frame = [&] {
            platform.PumpEvents(world.application());
            world.Frame();
            platform.SwapBuffers();
        };
        for (int i = 0; i < 30; ++i) frame();  // shaders compiled, buffers uploaded
        backend.Finish();
        for (auto _ : state) frame();
        backend.Finish();
        state.counters["drawable_w"] = platform.drawableWidth();
        state.counters["drawable_h"] = platform.drawableHeight();
        world.Shutdown();
    }
}

BENCHMARK(BM_FullScreenLitLayer)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Args({2340, 1080})
    ->ArgNames({"w", "h"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
