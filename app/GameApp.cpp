#include "app/GameApp.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

#include "app/MainSceneTarnwick.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace {
std::atomic<bool> g_stop{false};
void OnSignal(int) { g_stop = true; }

bool HasDisplay() {
    const char* d = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (d && *d) || (w && *w);
}
}  // namespace

int RunGame(const AppOptions& options) {
    AppOptions o = options;
    if (!o.headless) {
        if (!HasDisplay())
            std::fputs("tarnwick: no display found (DISPLAY and WAYLAND_DISPLAY are unset): running headless "
                       "(use --headless to skip this check)\n",
                       stderr);
        else
            std::fputs("tarnwick: this build has no window yet: running headless\n", stderr);
        o.headless = true;
    }

    std::uint32_t seed = o.seed ? *o.seed : std::random_device{}();
    std::printf("seed: %u\n", seed);
    std::fflush(stdout);

    engine::EngineOptions eo;
    eo.seed = seed;
    engine::Engine engine(std::move(eo));
    engine::Application::SetTargetFrameRate(60);

    MainSceneTarnwick::Register();
    if (!engine.scenes().LoadNow(MainSceneTarnwick::kBuildIndex, engine::LoadSceneMode::Single)) {
        std::fputs("tarnwick: the main scene could not be built\n", stderr);
        return 1;
    }

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    long run = 0;
    if (o.frames) {
        for (; run < *o.frames && !g_stop && !engine.application().quitRequested; ++run) engine.Frame();
    } else {
        // No frame limit: keep real-time pace until interrupted.
        using clock = std::chrono::steady_clock;
        auto next = clock::now();
        while (!g_stop && !engine.application().quitRequested) {
            engine.Frame();
            ++run;
            int fps = engine.time().targetFrameRate > 0 ? engine.time().targetFrameRate : 60;
            next += std::chrono::microseconds(1000000 / fps);
            std::this_thread::sleep_until(next);
        }
    }
    engine.application().RequestQuit();
    std::printf("frames run: %ld\n", run);
    return 0;
}
