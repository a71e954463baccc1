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
#include "app/LevelContentCheck.h"
#include "app/DemoTarnwick.h"
#include "app/MainSceneTarnwick.h"
#include "app/PresentationTarnwick.h"
#include "app/ShowScreenTarnwick.h"
#include "content/models/ModelKitTarnwick.h"
#include "data/CatalogLoaderTarnwick.h"
#include "engine/core/Debug.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio_sdl/SdlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/core/Statics.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "engine/storage/StoreAutoCommit.h"
#include "engine/ui/FontLibrary.h"
#include "screens/ScreenTemplatesTarnwick.h"

namespace {
std::atomic<bool> g_stop{false};
void OnSignal(int) { g_stop = true; }
const int stopResetId = engine::Statics::Register([] { g_stop = false; });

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
    if (o.validateContent) {
        const bool levelsOk = LevelContentCheck::Validate(contentRoot);
        const int catalog = CatalogContentCheck::Validate(contentRoot);
        return levelsOk && catalog == 0 ? 0 : 2;
    }
    if (!o.showScreen.empty() && !ScreenTemplatesTarnwick::Has(o.showScreen)) {
        std::string known;
        for (const auto& n : ScreenTemplatesTarnwick::Names()) known += (known.empty() ? "" : ", ") + n;
        std::fprintf(stderr, "tarnwick: unknown screen \"%s\" for --show-screen; known screens: %s\n",
                     o.showScreen.c_str(), known.c_str());
        return 2;
    }
    // Every text needs its fonts: a missing one stops the game before anything opens.
    std::string fontError;
    if (!engine::FontLibrary::LoadDefaults(&fontError)) {
        std::fprintf(stderr, "tarnwick: cannot start: %s (the packages fonts-dejavu-core, fonts-droid-fallback and "
                     "fonts-font-awesome provide the fonts; %s=DIR reads them from DIR)\n",
                     fontError.c_str(), engine::FontLibrary::kFontDirVariable);
        return 1;
    }
    // The window (or the off-screen picture of --screenshot) opens first: it decides the clock.
    using Mode = PresentationTarnwick::Mode;
    PresentationTarnwick::Options po;
    po.width = o.windowWidth;
    po.height = o.windowHeight;
    po.fullscreen = o.fullscreen;
    po.gles = o.gles;
    po.mode = !o.screenshot.empty() ? Mode::Screenshot : o.headless ? Mode::Headless : Mode::Window;
    if (po.mode == Mode::Window && !HasDisplay()) {
        std::fputs("tarnwick: no display found (DISPLAY and WAYLAND_DISPLAY are unset): running headless "
                   "(use --headless to skip this check)\n",
                   stderr);
        po.mode = Mode::Headless;
    }
    std::string whyNot;
    std::unique_ptr<PresentationTarnwick> presentation = PresentationTarnwick::Open(po, whyNot);
    if (!presentation && po.mode == Mode::Screenshot) {
        std::fprintf(stderr, "tarnwick: cannot take a screenshot: %s\n", whyNot.c_str());
        return 1;
    }
    if (!presentation) {
        std::fprintf(stderr, "tarnwick: no display found (%s): running headless (use --headless to skip this check)\n",
                     whyNot.c_str());
        po.mode = Mode::Headless;
        presentation = PresentationTarnwick::Open(po, whyNot);
    }
    o.headless = po.mode == Mode::Headless;

    std::uint32_t seed = o.seed ? *o.seed : std::random_device{}();
    std::printf("seed: %u\n", seed);
    std::fflush(stdout);

    engine::EngineOptions eo;
    eo.seed = seed;
    if (presentation->usesRealClock()) eo.clock = std::make_unique<engine::RealClock>();
    engine::Engine engine(std::move(eo));
    engine::Application::SetTargetFrameRate(60);
    ModelKitTarnwick::RegisterAll();  // before the catalog check, which resolves template names
    // A bad catalog record keeps the game from starting.
    if (!CatalogContentCheck::PrepareForGame(contentRoot)) return 2;
    // So does a bad level file: the game never runs with a broken level.
    if (!LevelContentCheck::RegisterForGame(contentRoot)) return 2;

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

    presentation->Attach(engine);
    if (o.demoLevel > 0) {
        std::string why;
        if (!DemoTarnwick::Build(engine, o.demoLevel, why)) {
            std::fprintf(stderr, "tarnwick: no demo: %s\n", why.c_str());
            presentation->Detach();
            return 2;
        }
    }

    if (!o.showScreen.empty())
        engine::GameObject::Create("ShowScreen")->AddComponent<ShowScreenTarnwick>()->screenName = o.showScreen;

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // Without a frame limit: until interrupted (a screenshot takes one frame).
    long limit = o.frames ? *o.frames : po.mode == Mode::Screenshot ? 1 : -1;
    long run = presentation->Run(engine, limit, g_stop);
    int code = 0;
    if (po.mode == Mode::Screenshot) {
        if (presentation->WriteScreenshot(o.screenshot)) {
            std::printf("screenshot: %s\n", o.screenshot.c_str());
        } else {
            std::fprintf(stderr, "tarnwick: cannot write the screenshot %s\n", o.screenshot.c_str());
            code = 1;
        }
    }
    engine.application().RequestQuit();
    presentation->Detach();
    engine.Shutdown();  // sources leave the audio system before it closes
    engine::KeyValueStore::Uninstall();  // closes the file while the engine still exists
    if (!presentation->PacingReport().empty()) std::printf("%s\n", presentation->PacingReport().c_str());
    std::printf("frames run: %ld\n", run);
    return code;
}
