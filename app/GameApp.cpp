#include "app/GameApp.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>
#include <thread>

#include "app/CatalogContentCheck.h"
#include "app/MainSceneTarnwick.h"
#include "data/CatalogLoaderTarnwick.h"
#include "engine/core/Debug.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio_sdl/SdlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "engine/storage/StoreAutoCommit.h"

namespace {
std::atomic<bool> g_stop{false};
void OnSignal(int) { g_stop = true; }

bool HasDisplay() {
    const char* d = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (d && *d) || (w && *w);
}

// --data-dir, else $XDG_DATA_HOME/tarnwick, else ~/.local/share/tarnwick.
std::string ResolveDataDir(const std::string& given) {
    if (!given.empty()) return given;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return (std::filesystem::path(xdg) / "tarnwick").string();
    const char* home = std::getenv("HOME");
    return (std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "tarnwick").string();
}
}  // namespace

int RunGame(const AppOptions& options) {
    AppOptions o = options;
    const std::filesystem::path contentRoot = CatalogLoaderTarnwick::ResolveContentRoot(o.contentDir);
    if (o.validateContent) return CatalogContentCheck::Validate(contentRoot);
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
    // A bad catalog record keeps the game from starting.
    if (!CatalogContentCheck::PrepareForGame(contentRoot)) return 2;

    // The store opens before the main scene so that every manager reads stored values from its first frame.
    const std::string dataDir = ResolveDataDir(o.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) std::fprintf(stderr, "tarnwick: cannot create the data folder %s: %s\n", dataDir.c_str(), ec.message().c_str());
    engine.application().persistentDataPath = dataDir;
    engine::KeyValueStore::Install(
        engine::SqliteKeyValueStore::OpenOrRecover((std::filesystem::path(dataDir) / "prefs.db").string()));
    engine::StoreAutoCommit storeCommit(engine);

    // Sound only when asked for a window; no device means silence, not a failure.
    engine::AudioSystem audio(engine, options.headless ? std::make_unique<engine::NullAudioBackend>()
                                                       : engine::SdlAudioBackend::Create());

    MainSceneTarnwick::devUnlockAll = o.devUnlockAll;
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
    engine.Shutdown();  // sources leave the audio system before it closes
    engine::KeyValueStore::Uninstall();  // closes the file while the engine still exists
    std::printf("frames run: %ld\n", run);
    return 0;
}
