#include "app/GameApp.h"

#include "engine/core/WallClock.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <system_error>
#include <thread>

#include "app/DataFolderTarnwick.h"
#include "app/DesktopBackTarnwick.h"
#include "app/GameRunRecorderTarnwick.h"
#include "autopilot/AutopilotSkillTarnwick.h"
#include "autopilot/AutopilotTarnwick.h"
#include "app/MainSceneTarnwick.h"
#include "app/PresentationTarnwick.h"
#include "app/RecordReplayTarnwick.h"
#include "app/ShowScreenTarnwick.h"
#include "app/StoreCommitLogTarnwick.h"
#include "app/demo/DemoTarnwick.h"
#include "content/ContentCheckTarnwick.h"
#include "content/LevelScenesTarnwick.h"
#include "content/models/GameIconTarnwick.h"
#include "content/models/ModelKitTarnwick.h"
#include "data/CatalogLoaderTarnwick.h"
#include "data/TextsTarnwick.h"
#include "data/CatalogManifestTarnwick.h"
#include "data/ListLevelDataTarnwick.h"
#include "data/PlayerPrefsKeysTarnwick.h"
#include "engine/core/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/core/Debug.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio_sdl/SdlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/NullHaptics.h"
#include "engine/platform/SdlHaptics.h"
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
// Refusals that need no engine: the content check, a bad level or screen name, missing fonts.
// The exit code when the run stops here.
std::optional<int> CheckBeforeOpening(const AppOptions& o, const std::filesystem::path& contentRoot) {
    if (o.demoLevel) {
        const int levels = static_cast<int>(LevelScenesTarnwick::Files((contentRoot / "levels").string()).size());
        if (levels > 0 && (*o.demoLevel < 1 || *o.demoLevel > levels)) {
            std::fprintf(stderr, "tarnwick: --demo-level must be between 1 and %d (got %d)\n"
                         "Run 'tarnwick --help' for the options.\n", levels, *o.demoLevel);
            return 2;
        }
    }
    // NAME@UNDER: the screen over another one (the banner over the HUD).
    const std::string shown = o.showScreen.substr(0, o.showScreen.find('#'));  // NAME#KIND: the ad screen's kind
    const auto at = shown.find('@');
    const bool known = o.showScreen.empty() ||
                       (at == std::string::npos ? ScreenTemplatesTarnwick::Has(shown)
                                                : ScreenTemplatesTarnwick::Has(shown.substr(0, at)) &&
                                                      ScreenTemplatesTarnwick::Has(shown.substr(at + 1)));
    if (!known) {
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
    return std::nullopt;
}

// The window, or the off-screen picture of --screenshot, or nothing: it decides the clock. With no
// display the run goes on headless, and `o.headless` says so from here on. Null when a screenshot
// cannot be taken (said on stderr).
std::unique_ptr<PresentationTarnwick> OpenPresentation(AppOptions& o, PresentationTarnwick::Options& po) {
    using Mode = PresentationTarnwick::Mode;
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
        return nullptr;
    }
    if (!presentation) {
        std::fprintf(stderr, "tarnwick: no display found (%s): running headless (use --headless to skip this check)\n",
                     whyNot.c_str());
        po.mode = Mode::Headless;
        presentation = PresentationTarnwick::Open(po, whyNot);
    }
    o.headless = po.mode == Mode::Headless;
    return presentation;
}

// Opens the store of the data folder and installs it. False when another copy holds it (said on
// stderr); every other fault has been said once by the store, and the game plays on with what it read.
bool OpenStore(engine::Engine& engine, const std::string& dataDir) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) std::fprintf(stderr, "tarnwick: cannot create the data folder %s: %s\n", dataDir.c_str(), ec.message().c_str());
    engine.application().persistentDataPath = dataDir;
    engine::StoreOpening opening =
        engine::SqliteKeyValueStore::OpenOrRecover((std::filesystem::path(dataDir) / "prefs.db").string());
    // Two copies on one store would overwrite each other's progress: the second one stops, leaving the file alone.
    if (opening.fault == engine::StoreFault::Locked) {
        std::fprintf(stderr, "tarnwick: another copy of Tarnwick is running on the data folder %s (%s); close it "
                     "first or use another --data-dir\n", dataDir.c_str(), opening.reason.c_str());
        return false;
    }
    engine::KeyValueStore::Install(std::move(opening.store));
    return true;
}

// The game run's own objects: the autopilot when asked for, and the recorder of its games when they are
// counted or reported. Null members when not made; false when the report file cannot be written.
struct GameRun {
    GameRunRecorderTarnwick* recorder = nullptr;
    AutopilotTarnwick* autopilot = nullptr;
};
bool AddGameRun(const AppOptions& o, const GameRunHooks& hooks, GameRun& run) {
    const bool recordGames = o.autoplay || o.games || !o.report.empty();
    auto* object = engine::GameObject::Create("GameRun");
    // Escape and the gamepad's Back act as a phone's back button; focus lost in play pauses.
    object->AddComponent<DesktopBackTarnwick>();
    if (o.autoplay) {
        run.autopilot = object->AddComponent<AutopilotTarnwick>();
        if (auto skill = AutopilotSkillsTarnwick::FromName(o.autopilotSkill))
            AutopilotSkillsTarnwick::Apply(*skill, *run.autopilot);
    }
    if (!recordGames) return true;
    if (!o.report.empty()) {
        // A fresh report per run; each game's line is added as it ends.
        std::ofstream truncate(o.report, std::ios::trunc);
        if (!truncate) {
            const std::string why = WhyFileCannotBeWritten(o.report);
            std::fprintf(stderr, "tarnwick: cannot write the report %s%s%s\n", o.report.c_str(),
                         why.empty() ? "" : ": ", why.c_str());
            return false;
        }
    }
    run.recorder = object->AddComponent<GameRunRecorderTarnwick>();
    run.recorder->games = o.games ? *o.games : 0;
    if (o.autoplay) {
        run.recorder->maxGameSeconds = o.maxGameSeconds;
        run.recorder->skill = o.autopilotSkill;
        if (o.autopilotLevel) run.recorder->holdLevel = *o.autopilotLevel - 1;
    }
    run.recorder->reportFile = o.report;
    run.recorder->onGame = hooks.onGame;
    return true;
}

// After the last frame of a --screenshot run: the picture, and beside a screen's picture where its
// texts and buttons were. The exit code.
int WriteScreenshot(PresentationTarnwick& presentation, const AppOptions& o, ShowScreenTarnwick* showScreen) {
    if (showScreen && !showScreen->pressProblem().empty()) {
        std::fprintf(stderr, "tarnwick: --press: %s\n", showScreen->pressProblem().c_str());
        return 2;
    }
    if (showScreen && showScreen->pressesLeft() > 0) {
        std::fprintf(stderr, "tarnwick: --press: the screen %s had not settled for every press within the frames run\n",
                     o.showScreen.c_str());
        return 2;
    }
    if (!presentation.WriteScreenshot(o.screenshot)) {
        // The path was sound before the first frame; say what changed since, if anything.
        const std::string why = WhyFileCannotBeWritten(o.screenshot);
        std::fprintf(stderr, "tarnwick: cannot write the screenshot %s%s%s\n", o.screenshot.c_str(),
                     why.empty() ? "" : ": ", why.c_str());
        return 1;
    }
    std::printf("screenshot: %s\n", o.screenshot.c_str());
    if (showScreen) {
        const std::string layout = o.screenshot + ".layout.json";
        std::string why;
        if (showScreen->WriteLayout(layout, why)) std::printf("layout: %s\n", layout.c_str());
        else std::fprintf(stderr, "tarnwick: no layout file: %s\n", why.c_str());
    }
    return 0;
}

// The run's summary lines: the games counted (those still in play when the run stopped are not) and
// what the autopilot pressed.
void PrintRunSummary(const GameRun& run) {
    if (run.recorder)
        for (const auto& line : run.recorder->summary().Lines()) std::printf("%s\n", line.c_str());
    const AutopilotTarnwick* autopilot = run.autopilot;
    if (!autopilot) return;
    std::printf("autopilot: %d button presses, %d stalls (each a jump), %d detours; view turn learnt as %.3f "
                "degrees per pixel of drag\n",
                autopilot->screens().presses(), autopilot->stalls, autopilot->detours, autopilot->turner().gain());
    std::printf("autopilot search: %d parts of the floor walked to, %d mini-map looks\n", autopilot->searches,
                autopilot->miniMapLooks);
    if (autopilot->screens().pressed().empty()) return;
    std::string presses;
    for (const auto& [button, n] : autopilot->screens().pressed())
        presses += (presses.empty() ? "" : ", ") + button + " " + std::to_string(n);
    std::printf("autopilot presses: %s\n", presses.c_str());
}

// --render-icon: the icon at every size the desktop asks for. The exit code.
int RenderIcon(const std::string& dir) {
    engine::Engine engine;
    ModelKitTarnwick::RegisterAll();
    std::string why;
    if (!GameIconTarnwick::WriteAll(dir, why)) {
        std::fprintf(stderr, "tarnwick: no icon: %s\n", why.c_str());
        return 1;
    }
    std::printf("icon: %s\n", dir.c_str());
    return 0;
}

// Only a window plays sound: a headless run (also one that fell back for want of a display) and a
// screenshot never open the sound device.
bool OpensSoundDevice(PresentationTarnwick::Mode mode) { return mode == PresentationTarnwick::Mode::Window; }
}  // namespace

int RunGame(const AppOptions& options, const GameRunHooks& hooks) {
    AppOptions o = options;
    const std::filesystem::path contentRoot = CatalogLoaderTarnwick::ResolveContentRoot(o.contentDir);
    if (o.validateContent) return ContentCheckTarnwick::Validate(contentRoot);
    if (!o.renderIcon.empty()) return RenderIcon(o.renderIcon);
    // The data folder is chosen before anything opens: with no home at all the game stops rather than
    // write somewhere unexpected.
    const DataFolderTarnwick::Choice dataFolder =
        DataFolderTarnwick::Choose(DataFolderTarnwick::FromProcess(o.dataDir));
    for (const auto& note : dataFolder.notes) std::fprintf(stderr, "tarnwick: %s\n", note.c_str());
    if (dataFolder.folder.empty()) {
        std::fprintf(stderr, "tarnwick: %s\n", dataFolder.error.c_str());
        return 1;
    }
    if (const std::optional<int> refused = CheckBeforeOpening(o, contentRoot)) return *refused;
    // A replay is checked before anything opens and becomes the recorded game.
    RecordReplayTarnwick recordReplay;
    if (const std::optional<int> refused = recordReplay.Prepare(o, contentRoot)) return *refused;
    const std::string dataDir = recordReplay.DataFolder(dataFolder.folder);

    using Mode = PresentationTarnwick::Mode;
    PresentationTarnwick::Options po;
    std::unique_ptr<PresentationTarnwick> presentation = OpenPresentation(o, po);
    if (!presentation) return 1;

    const std::uint32_t seed = o.seed ? *o.seed : std::random_device{}();

    engine::EngineOptions eo;
    eo.seed = seed;
    eo.clock = recordReplay.MakeClock(presentation->usesRealClock());
    if (!eo.clock && presentation->usesRealClock()) eo.clock = std::make_unique<engine::RealClock>();
    engine::Engine engine(std::move(eo));
    engine::Application::SetTargetFrameRate(60);
    ModelKitTarnwick::RegisterAll();  // before the content check, which resolves template names
    // A bad level file or catalog record keeps the game from starting.
    // Level scenes get their renderers as they load only when something draws them (the show-case dresses its own).
    const bool dressLevels = recordReplay.PlayedInWindow(po.mode != Mode::Headless) && !o.demoLevel;
    if (!ContentCheckTarnwick::PrepareForGame(contentRoot, dressLevels)) return 2;

    // The store opens before the main scene so that every manager reads stored values from its first frame.
    if (recordReplay.replaying()) recordReplay.InstallReplayStore(engine);
    else if (!OpenStore(engine, dataFolder.folder)) return 1;
    recordReplay.KeepStartingStore();
    // The texts' language: --lang for this run, else the one the settings stored.
    TextsTarnwick::SetLanguage(o.lang.empty() ? TextsTarnwick::StoredLanguage()
                                              : TextsTarnwick::FromCode(o.lang).value_or(LanguageTarnwick::Chinese));
    if (!o.demoLevel && o.showScreen.empty() && o.autoplay && o.autopilotLevel) {
        // The held level record is the stored level from the first game on.
        const auto records = engine::Resources::Load<ListLevelDataTarnwick>(CatalogManifestTarnwick::Levels);
        const int count = records ? static_cast<int>(records->Datas.size()) : 0;
        if (*o.autopilotLevel > count) {
            std::fprintf(stderr, "tarnwick: --autopilot-level must be between 1 and %d (got %d)\n"
                         "Run 'tarnwick --help' for the options.\n", count, *o.autopilotLevel);
            return 2;
        }
        engine::PlayerPrefs::SetInt(PlayerPrefsKeysTarnwick::CURRENT_LEVEL, *o.autopilotLevel - 1);
    }
    // The start line: the run holds its data folder from here on (a second copy's test waits for it).
    std::printf("seed: %u\n", seed);
    std::fflush(stdout);
    // The game itself (not the show-case, not a single screen).
    const bool gameMode = !o.demoLevel && o.showScreen.empty();
    // An autoplay run says what each commit writes (its crash test compares the store with it); the line
    // comes before the commit, so this hook is added first.
    std::unique_ptr<StoreCommitLogTarnwick> commitLog;
    if (gameMode && o.autoplay) commitLog = std::make_unique<StoreCommitLogTarnwick>(engine);
    engine::StoreAutoCommit storeCommit(engine);

    // Sound only in a window, after the fallback above: no device means silence, not a failure.
    engine::AudioSystem audio(engine, OpensSoundDevice(po.mode) ? engine::SdlAudioBackend::Create()
                                                                : std::make_unique<engine::NullAudioBackend>());
    // Haptic pulses rumble the controllers of a windowed game; headless there is nothing to rumble.
    std::unique_ptr<engine::Haptics> haptics;
    if (o.headless) haptics = std::make_unique<engine::NullHaptics>();
    else haptics = std::make_unique<engine::SdlHaptics>();

    // Headless frames run on the virtual clock, many times faster than real
    // time: the wall clock follows them from the moment the run starts, so the
    // free spin's two hours pass as the games do and a run repeats from its seed.
    if (!recordReplay.SetWallClock() && o.headless) {
        engine::WallClock::Set(engine::WallClock::Now());
        engine::WallClock::FollowFrames(true);
    }

    MainSceneTarnwick::Settings sceneSettings;
    sceneSettings.devUnlockAll = o.devUnlockAll;
    sceneSettings.dev = o.dev;
    sceneSettings.game = !o.demoLevel;
    sceneSettings.music = recordReplay.PlayedInWindow(!o.headless && po.mode != Mode::Screenshot);  // a picture plays no sound
    // Only a person at a window has a desktop to open the store page on; autoplay records the link.
    sceneSettings.openLinks = po.mode == Mode::Window && !o.autoplay && !recordReplay.replaying();
    sceneSettings.startScreens = gameMode;
    sceneSettings.dataDir = dataDir;
    sceneSettings.remoteConfig = o.remoteConfig;
    sceneSettings.ads.house = o.ads == "house";
    sceneSettings.ads.fill = static_cast<float>(o.adFill);
    sceneSettings.ads.fail = static_cast<float>(o.adFail);
    sceneSettings.ads.loadSeconds = static_cast<float>(o.adLoadSeconds);
    sceneSettings.contentDir = contentRoot.string();
    if (gameMode) sceneSettings.desktopNotifications = po.mode == Mode::Window && !recordReplay.replaying();
    MainSceneTarnwick::Register(sceneSettings);
    if (!engine.scenes().LoadNow(MainSceneTarnwick::kBuildIndex, engine::LoadSceneMode::Single)) {
        std::fputs("tarnwick: the main scene could not be built\n", stderr);
        return 1;
    }

    presentation->Attach(engine);
    if (!recordReplay.Start(engine, *presentation->input(), o, contentRoot, dataDir, po.mode == Mode::Window)) {
        presentation->Detach();
        return 1;
    }
    if (o.demoLevel) {
        std::string why;
        if (!DemoTarnwick::Build(engine, *o.demoLevel, why)) {
            std::fprintf(stderr, "tarnwick: no demo: %s\n", why.c_str());
            presentation->Detach();
            return 2;
        }
    }

    ShowScreenTarnwick* showScreen = nullptr;
    if (!o.showScreen.empty()) {
        showScreen = engine::GameObject::Create("ShowScreen")->AddComponent<ShowScreenTarnwick>();
        const auto hash = o.showScreen.find('#');
        const std::string shown = o.showScreen.substr(0, hash);
        if (hash != std::string::npos) showScreen->variant = o.showScreen.substr(hash + 1);
        const auto at = shown.find('@');
        showScreen->screenName = shown.substr(0, at);
        if (at != std::string::npos) showScreen->underName = shown.substr(at + 1);
        showScreen->press = o.press;
    }

    // Games go round through the screens; the autopilot plays when asked, pressing their buttons; the run
    // keeps its games' records.
    GameRun gameRun;
    if (gameMode && !AddGameRun(o, hooks, gameRun)) {
        presentation->Detach();
        return 1;
    }

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // Without a frame limit: until interrupted (a screenshot takes one frame).
    long limit = o.frames ? *o.frames : po.mode == Mode::Screenshot ? 1 : -1;
    if (const std::optional<long> replayed = recordReplay.ReplayFrames()) limit = limit < 0 ? *replayed : std::min(limit, *replayed);
    // Games counted on the virtual clock run as fast as the frames go, until the last game ends.
    if (limit < 0 && gameRun.recorder && po.mode == Mode::Headless) limit = std::numeric_limits<long>::max();
    long run = presentation->Run(engine, limit, g_stop);
    int code = po.mode == Mode::Screenshot ? WriteScreenshot(*presentation, o, showScreen) : 0;
    code = recordReplay.Finish(code);
    PrintRunSummary(gameRun);
    engine.application().RequestQuit();
    presentation->Detach();
    engine.Shutdown();  // sources leave the audio system before it closes
    engine::KeyValueStore::Uninstall();  // closes the file while the engine still exists
    if (!presentation->PacingReport().empty()) std::printf("%s\n", presentation->PacingReport().c_str());
    std::printf("frames run: %ld\n", run);
    return code;
}
