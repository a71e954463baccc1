#include "app/MainSceneTarnwick.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "audio/AudioManager.h"
#include "audio/AudioSceneTarnwick.h"
#include "audio/SoundLibraryTarnwick.h"
#include "engine/core/Event.h"  // before BotTarnwick.h, which uses engine::EventToken without it
#include "characters/BotTarnwick.h"
#include "characters/PetTarnwick.h"
#include "characters/PlayerTarnwick.h"
#include "data/CatalogManifestTarnwick.h"
#include "data/CharacterDataTarnwick.h"
#include "data/DataManagerTarnwick.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "foundation/FpsLogger.h"
#include "engine/ui/Text.h"
#include "foundation/PoolObjects.h"
#include "game/GameCharactersControllerTarnwick.h"
#include "game/GamePlayControllerTarnwick.h"
#include "game/vocabulary/LayerConstantsTarnwick.h"
#include "input/CameraControllerTarnwick.h"
#include "input/DesktopInputTarnwick.h"
#include "input/DragController.h"
#include "input/InputSystemController.h"
#include "input/NewJoystickController.h"
#include "screens/AppManagerTarnwick.h"
#include "screens/ShowRoleGUITarnwick.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "game/vocabulary/GUINamesTarnwick.h"
#include "screens/framework/BaseGUI.h"
#include "screens/framework/GUIController.h"
#include "screens/LoadingGUITarnwick.h"
#include "screens/RateGUITarnwick.h"
#include "screens/ScreenTemplatesTarnwick.h"
#include "screens/ShopGUITarnwick.h"
#include "screens/SettingGUITarnwick.h"
#include "engine/core/WallClock.h"
#include "engine/services/DesktopNotifications.h"
#include "engine/services/EventLog.h"
#include "engine/services/RemoteConfigSource.h"
#include "engine/services/UserTimers.h"
#include "data/CatalogLoaderTarnwick.h"
#include "data/HouseAdInventoryTarnwick.h"
#include "screens/AdBannerGUITarnwick.h"
#include "screens/AdOverlayGUITarnwick.h"
#include "services/AlarmManager.h"
#include "services/HouseAdNetworkTarnwick.h"
#include "services/MaxMediationController.h"
#include "services/LogEventManager.h"
#include "services/RemoteConfigManager.h"

namespace {
// Mouse look takes the pointer only in play with nothing over the game (the pause screen, the mini-map,
// a result screen all give it back) and while the window has the focus and is not minimised. Alt held
// frees it for the buttons of play (the skills, the pause button), as in desktop games.
bool MouseLookAllowed() {
    if (engine::Input::GetKey(engine::KeyCode::LeftAlt) || engine::Input::GetKey(engine::KeyCode::RightAlt)) return false;
    const GamePlayControllerTarnwick* game = GamePlayControllerTarnwick::Ins();
    const FerroExtension::GUI::GUIController* screens = FerroExtension::GUI::GUIController::Ins();
    const engine::Application& app = engine::Application::Current();
    if (!game || !game->IsPlaying || !screens || !app.isFocused || app.isPaused) return false;
    bool hud = false;
    for (const auto& [name, handle] : screens->listGuis) {
        const FerroExtension::GUI::BaseGUI* gui = handle.Get();
        if (!gui || !gui->isOpenning || !gui->gameObject()->activeInHierarchy()) continue;
        if (name != GUINamesTarnwick::GamePlay) return false;
        hud = true;
    }
    return hud;
}

using engine::GameObject;
using M = MainSceneTarnwick;
using Sky = GamePlayControllerTarnwick::SkyLook;

// The skies a level load picks from: clear day, sunset, bright noon.
const Sky kSkies[] = {
    {{0.28f, 0.52f, 0.90f}, {0.75f, 0.87f, 0.97f}, {0.50f, 0.48f, 0.45f}},
    {{0.35f, 0.30f, 0.65f}, {0.98f, 0.70f, 0.55f}, {0.40f, 0.32f, 0.35f}},
    {{0.18f, 0.55f, 0.80f}, {0.80f, 0.93f, 0.90f}, {0.35f, 0.45f, 0.30f}},
};

// The component T of the named template's object; null when either is missing.
template <class T>
T* TemplateComponent(const char* name) {
    GameObject* t = engine::PrefabRegistry::GetTemplate(name);
    return t ? t->GetComponent<T>() : nullptr;
}

engine::RectTransform* Area(GameObject* parent, const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax) {
    auto* rt = GameObject::Create(name, &parent->transform())->AddComponent<engine::RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

// A round picture of the joystick: drawn, but never a raycast target (a finger
// on it must reach the touch areas, which leave raycast targets to UI controls).
engine::Image* Disc(engine::RectTransform* parent, const char* name, float diameter, glm::vec4 colour) {
    engine::RectTransform* rt = Area(parent->gameObject(), name, {0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta({diameter, diameter});
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->SetSprite(engine::SpriteFactory::Circle(static_cast<int>(diameter)));
    image->SetColor(colour);
    image->raycastTarget = false;
    return image;
}

GameCharactersControllerTarnwick* BuildRoster(GameObject& controller) {
    auto* roster = GameObject::Create("GameCharactersControllerTarnwick", &controller.transform())
                       ->AddComponent<GameCharactersControllerTarnwick>();
    roster->hiderPrefab = TemplateComponent<BotTarnwick>(M::kHiderBotTemplate);
    roster->seekerPrefab = TemplateComponent<BotTarnwick>(M::kSeekerBotTemplate);
    engine::Prefab* pet = engine::PrefabRegistry::Register(M::kPetTemplate, [](GameObject& root) {
        root.AddComponent<PetTarnwick>();
    });
    roster->petPrefab = pet->Template()->GetComponent<PetTarnwick>();
    roster->modelData = engine::Resources::Load<CharacterDataTarnwick>(CatalogManifestTarnwick::HiderBot);
    roster->timeDelayChangeCharacterNearestTaget = M::kNearestOpponentInterval;
    return roster;
}

// An arrow pointing up the picture (the player's forward once laid flat), white on transparent.
std::shared_ptr<engine::Texture2D> ArrowPicture() {
    const int n = M::kPlayerMarkerPixels;
    auto t = std::make_shared<engine::Texture2D>(n, n, "PlayerMiniMapIcon");
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // A triangle from the bottom corners to the top middle, with a notch cut from its base.
            const float u = (x + 0.5f) / n - 0.5f, v = (y + 0.5f) / n;
            const bool inside = v <= 1.0f - 2.0f * std::abs(u) && v >= 0.35f * (1.0f - 2.0f * std::abs(u)) + 0.05f;
            t->SetPixel(x, y, inside ? glm::vec4(1.0f) : glm::vec4(0.0f));
        }
    return t;
}

// The player's marker on the mini-map layer, above the body like the bots' and turning with it.
void AddPlayerMarker(PlayerTarnwick& player) {
    GameObject* marker = GameObject::Create("PlayerMiniMapIcon", &player.transform());
    marker->SetLayer(M::kMiniMapLayer);
    marker->transform().SetLocalPosition({0, BotTemplatesTarnwick::kMiniMapHeight + 0.1f, 0});
    // Flat, facing the camera above, the arrow's tip towards the player's forward (+Z).
    marker->transform().SetLocalEulerAngles({90, 0, 0});
    auto* sprite = marker->AddComponent<engine::SpriteRenderer>();
    sprite->size = {M::kPlayerMarkerSize, M::kPlayerMarkerSize};
    sprite->SetSprite(ArrowPicture());
    sprite->SetColor({1.0f, 0.85f, 0.1f, 1.0f});
}

// The one player object of the run, a copy of its template; null without one.
PlayerTarnwick* BuildPlayer(const M::Settings& settings) {
    engine::Prefab* prefab = engine::PrefabRegistry::Get(M::kPlayerTemplate);
    GameObject* copy = prefab ? engine::Instantiate(*prefab) : nullptr;
    if (!copy) return nullptr;
    auto* player = copy->GetComponent<PlayerTarnwick>();
    if (!player) {
        engine::Destroy(copy);
        return nullptr;
    }
    copy->SetName("Player");
    player->devKeys = settings.dev;
    if (!player->hunterModelData)
        player->hunterModelData = engine::Resources::Load<CharacterDataTarnwick>(CatalogManifestTarnwick::HiderPlayer);
    return player;
}

// The real camera (brain, listener, the scan layers' overlay camera) and the rig's set-ups.
void BuildCameras() {
    using L = LayerConstantsTarnwick;
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    auto* camera = camObj->AddComponent<engine::Camera>();
    camera->fieldOfView = M::kFieldOfView;
    camera->farClipPlane = M::kFarClip;
    auto* brain = camObj->AddComponent<engine::CameraBrain>();
    brain->defaultBlendTime = M::kCameraBlendTime;
    camObj->AddComponent<engine::AudioListener>();
    // Scanned characters: a second camera draws their two layers over everything.
    auto* scan = GameObject::Create("Scan Camera", &camObj->transform())->AddComponent<engine::Camera>();
    scan->depth = 1;
    scan->clearFlags = engine::CameraClearFlags::Depth;
    scan->fieldOfView = M::kFieldOfView;
    scan->farClipPlane = M::kFarClip;
    scan->cullingMask = (1u << L::ALWAY_ON_TOP_ENEMY) | (1u << L::ALWAY_ON_TOP_ALLY);
    camera->cullingMask = ~(scan->cullingMask | (1u << M::kMiniMapLayer) | (1u << ShopGUITarnwick::kPreviewLayer));

    GameObject* rigObj = GameObject::Create("CameraControllerTarnwick");
    auto* rig = rigObj->AddComponent<CameraControllerTarnwick>();
    rig->mainCamera = brain;
    for (int i = 0; i < M::kCameraSetups; ++i) {
        // The brain writes the live set-up's field of view onto the camera every frame: the lens is the set-up's.
        auto* setup = GameObject::Create("CameraSetup" + std::to_string(i), &rigObj->transform())
                          ->AddComponent<engine::VirtualCamera>();
        setup->fieldOfView = M::kFieldOfView;
        rig->cameras.emplace_back(setup);
    }

    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform().SetEulerAngles({50, -35, 0});
    sun->AddComponent<engine::Light>();
}

// The orthographic top-down mini-map camera, switched off and drawing into a
// texture nobody shows yet, and the level's picture it looks at.
void BuildMiniMap(GamePlayControllerTarnwick& game) {
    GameObject* camObj = GameObject::Create("MiniMapCamera");
    camObj->transform().SetEulerAngles({90, 0, 0});  // looks straight down, world +Z up the picture
    auto* camera = camObj->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->cullingMask = 1u << M::kMiniMapLayer;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.1f, 0.12f, 0.15f, 1.0f};
    camera->depth = -1;
    camera->farClipPlane = M::kFarClip;
    camera->targetTexture = std::make_shared<engine::RenderTexture>(M::kMiniMapTextureSize, M::kMiniMapTextureSize);
    camera->SetEnabled(false);
    game.miniMapCamera = camera;

    GameObject* picture = GameObject::Create("MapRada");
    picture->SetLayer(M::kMiniMapLayer);
    picture->transform().SetEulerAngles({90, 0, 0});  // flat, facing the camera above
    auto* rada = picture->AddComponent<engine::SpriteRenderer>();
    rada->size = {M::kMiniMapPictureSize, M::kMiniMapPictureSize};
    game.mapRada = rada;
}

// The touch layer of play: the joystick on the left half, the view drag on the
// right half, under every screen; and the keyboard and gamepad beside it.
void BuildTouchLayer() {
    GameObject* root = GameObject::Create("TouchCanvas");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>()->sortingOrder = M::kTouchCanvasOrder;
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 0.5f;
    // The areas are bare rectangles: no graphic, so never a raycast target.
    engine::RectTransform* left = Area(root, "LeftArea", {0, 0}, {0.5f, 1});
    engine::RectTransform* right = Area(root, "RightArea", {0.5f, 0}, {1, 1});
    engine::Image* pad = Disc(left, "JoystickPad", M::kJoystickPadSize, {1, 1, 1, 0.35f});
    engine::Image* knob = Disc(left, "JoystickKnob", M::kJoystickKnobSize, {1, 1, 1, 0.75f});
    auto* joystick = left->gameObject()->AddComponent<NewJoystickController>();
    joystick->rect = left;
    joystick->pad = pad;
    joystick->thumb = knob;
    auto* drag = right->gameObject()->AddComponent<DragController>();
    drag->rect = right;

    GameObject* inputObj = GameObject::Create("InputSystemController");
    auto* input = inputObj->AddComponent<InputSystemController>();
    input->leftScreenInput = joystick;
    input->rightScreenInput = drag;
    auto* desktop = inputObj->AddComponent<DesktopInputTarnwick>();
    desktop->canCapture = MouseLookAllowed;
    desktop->mouseLookSettings = [] {
        DesktopInputTarnwick::MouseLook look;
        if (const DataManagerTarnwick* store = DataManagerTarnwick::Ins())
            look = {store->MouseSensitivity(), store->MouseInvertY()};
        return look;
    };
}

// The developers' frame-rate label, top middle over every screen (--dev).
void BuildFpsLabel() {
    GameObject* root = GameObject::Create("FpsCanvas");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>()->sortingOrder = M::kFpsCanvasOrder;
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 0.5f;
    engine::RectTransform* rt = Area(root, "FpsText", {0.5f, 1}, {0.5f, 1});
    rt->SetSizeDelta({220, 44});
    rt->SetAnchoredPosition({0, -26});
    auto* text = rt->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(30);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->raycastTarget = false;
    auto* fps = root->AddComponent<FpsLogger>();
    fps->showFps = true;
    fps->fpsText = text;
}

// The services: remote configuration, analytics (held until the configuration is over) and reminders.
void BuildServices(const M::Settings& settings) {
    const std::filesystem::path data(settings.dataDir);
    auto* config = GameObject::Create("RemoteConfigManager")->AddComponent<RemoteConfigManager>();
    engine::RemoteConfigSource::Options source;
    source.source = settings.remoteConfig;
    if (!settings.dataDir.empty()) source.cacheFile = (data / M::kRemoteConfigCache).string();
    config->service = std::make_unique<engine::RemoteConfigSource>(source);

    auto* analytics = GameObject::Create("LogEventManager")->AddComponent<LogEventManager>();
    analytics->isShowDebug = true;
    if (!settings.dataDir.empty()) {
        engine::EventLog::Options log;
        log.path = (data / M::kEventLogFile).string();
        log.runId = engine::EventLog::NewRunId(engine::WallClock::Now());
        analytics->sink = std::make_unique<engine::EventLog>(log);
    }

    auto* alarms = GameObject::Create("AlarmManager")->AddComponent<AlarmManager>();
    for (const auto& r : M::kReminders) alarms->NotificationSettings.settings.push_back({r.text, r.hour, r.minute});
    alarms->secondsToFreeSpin = [] {
        const DataManagerTarnwick* store = DataManagerTarnwick::Ins();
        return store ? store->TimeSpinLeft() : 0;
    };
    if (settings.desktopNotifications) {
        const bool desktop = *settings.desktopNotifications;
        engine::DesktopNotifications::Options shown;
        shown.appName = alarms->productName;
        shown.icon = "applications-games";
        shown.desktopEntry = "com.tarnwick.hideandseek";
        shown.enabled = desktop;
        alarms->notifications = std::make_unique<engine::DesktopNotifications>(shown);
        engine::UserTimers::Options closed;
        closed.appName = alarms->productName;
        closed.icon = shown.icon;
        closed.enabled = desktop;
        if (desktop) alarms->timers = std::make_unique<engine::UserTimers>(closed);
    }
}

// The advertising accounts of the house build. They identify nothing outside
// this game; like every build's accounts they are settings, never logged.
MaxMediationController::Accounts HouseAccounts() {
    MaxMediationController::Accounts a;
    a.MaxSdkKey = "tarnwick-house-ads-" + std::string(67, 'k');  // 86 characters
    a.InterstitialAdUnitId = "4f1d0c2a9b7e6a01";
    a.RewardedAdUnitId = "4f1d0c2a9b7e6a02";
    a.BannerAdUnitId = "4f1d0c2a9b7e6a03";
    a.ID_TIER_1 = "ca-app-pub-4f1d0c2a9b7e6a00/1000000001";
    a.ID_TIER_2 = "ca-app-pub-4f1d0c2a9b7e6a00/1000000002";
    a.ID_TIER_3 = "ca-app-pub-4f1d0c2a9b7e6a00/1000000003";
    return a;
}

// The house ad network and the gateway over it; its ads are the overlay
// screens. Null when ads are off (no ad service: rewards at once).
MaxMediationController* BuildAds(const M::Settings& settings) {
    if (!settings.ads.house) return nullptr;
    auto* house = GameObject::Create("HouseAdNetworkTarnwick")->AddComponent<HouseAdNetworkTarnwick>();
    house->fill = settings.ads.fill;
    house->fail = settings.ads.fail;
    house->loadSeconds = settings.ads.loadSeconds;
    // The start's content check has already reported any fault of the cards; the sound ones serve.
    std::vector<ContentProblemTarnwick> problems;
    house->inventory = HouseAdInventoryTarnwick::Load(CatalogLoaderTarnwick::ResolveContentRoot(settings.contentDir),
                                                      problems).cards;
    using Kind = AdOverlayGUIArgsTarnwick::Kind;
    house->presenter.showFullScreen = [](HouseAdNetworkTarnwick::FullScreen show) {
        auto* gui = FerroExtension::GUI::GUIController::Ins();
        FerroExtension::GUI::BaseGUI* overlay = gui ? gui->GetGUI(AdOverlayGUITarnwick::kName) : nullptr;
        if (!overlay || overlay->isOpenning) return false;
        AdOverlayGUIArgsTarnwick args;
        args.kind = show.kind == HouseAdNetworkTarnwick::FullScreenKind::Rewarded  ? Kind::Rewarded
                    : show.kind == HouseAdNetworkTarnwick::FullScreenKind::AppOpen ? Kind::AppOpen
                                                                                   : Kind::Interstitial;
        args.card = std::move(show.card);
        args.placement = std::move(show.placement);
        args.reports = {std::move(show.displayed), std::move(show.rewarded), std::move(show.closed),
                        std::move(show.clicked)};
        gui->ShowGUI(AdOverlayGUITarnwick::kName, args.Write());
        return true;
    };
    house->presenter.showBanner = [](const HouseAdCardTarnwick* card) {
        auto* gui = FerroExtension::GUI::GUIController::Ins();
        if (!gui) return;
        if (!card) {
            gui->HideGUI(AdBannerGUITarnwick::kName);
            return;
        }
        gui->ShowGUI(AdBannerGUITarnwick::kName, AdBannerGUIArgsTarnwick{*card}.Write());
    };

    auto* ads = GameObject::Create("MaxMediationController")->AddComponent<MaxMediationController>();
    ads->accounts = HouseAccounts();
    ads->mediation = house;
    ads->appOpenService = house;
    const std::string idFile =
        settings.dataDir.empty() ? "" : (std::filesystem::path(settings.dataDir) / M::kAttributionIdFile).string();
    ads->attribution = std::make_unique<AttributionTarnwick>(idFile);
    return ads;
}

// Music of a game: the library's game tracks (its first track is the home
// screen's), handed to the controller once the sound worker has made them, so
// building the stage never waits for the synthesiser. Nothing reads the list
// while the loading screen's bar fills (the first screen opens after it), and
// past half of the bar's time, or with no loading screen, the tracks are
// waited for: the list is complete before anything can read it.
void GiveGameTracks(GamePlayControllerTarnwick& game) {
    const auto& music = SoundLibraryTarnwick::MusicNames();
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) {  // no frames to wait over: the tracks now
        for (std::size_t i = 1; i < music.size(); ++i)
            if (auto clip = SoundLibraryTarnwick::Get(music[i])) game.bgAudios.push_back(clip);
        return;
    }
    const double since = static_cast<double>(engine::Time::realtimeSinceStartup());
    auto hook = std::make_shared<int>(0);
    *hook = engine->AddHook(engine::FramePhase::Input, [engine, hook, since,
                                                        controller = engine::Handle<GamePlayControllerTarnwick>(&game)] {
        GamePlayControllerTarnwick* g = controller.Get();
        if (g) {
            const auto& music = SoundLibraryTarnwick::MusicNames();
            const LoadingGUITarnwick* loading = LoadingGUITarnwick::Ins();
            const double waited = static_cast<double>(engine::Time::realtimeSinceStartup()) - since;
            const bool late = !loading || loading->IsFinished() || waited >= 0.5 * loading->timeLoad;
            bool ready = true;
            for (std::size_t i = 1; ready && i < music.size(); ++i) ready = SoundLibraryTarnwick::Ready(music[i]) != nullptr;
            if (!ready && !late) return;
            g->bgAudios.clear();
            for (std::size_t i = 1; i < music.size(); ++i)
                if (auto clip = SoundLibraryTarnwick::Get(music[i])) g->bgAudios.push_back(clip);
        }
        engine->RemoveHook(*hook);
    });
}

void BuildStage(const M::Settings& settings) {
    GameObject* controllerObj = GameObject::Create("GamePlayControllerTarnwick");
    auto* game = controllerObj->AddComponent<GamePlayControllerTarnwick>();
    game->devKeys = settings.dev;
    game->charactersController = BuildRoster(*controllerObj);
    if (settings.music) GiveGameTracks(*game);
    game->skyboxMat.assign(std::begin(kSkies), std::end(kSkies));

    // The controller opens the screens through the screen manager, and play starts when the role reveal closes.
    game->screens.show = [](const std::string& name, const GUIParamsTarnwick::Params* params) {
        auto* gui = FerroExtension::GUI::GUIController::Ins();
        if (!gui) return;
        if (params) gui->ShowGUI(name, *params);
        else gui->ShowGUI(name);
    };
    game->screens.hide = [](const std::string& name) {
        if (auto* gui = FerroExtension::GUI::GUIController::Ins()) gui->HideGUI(name);
    };
    ShowRoleGUITarnwick::OnClose.Add([controller = engine::Handle<GamePlayControllerTarnwick>(game)] {
        if (auto* g = controller.Get()) g->StartPlay();
    });

    game->player = BuildPlayer(settings);
    if (game->player) {
        AddPlayerMarker(*game->player);
        // The player's own follower, kept for the run; it takes the equipped
        // pet's model at every start. Not a child of the player: it walks on its own.
        if (engine::Prefab* pet = engine::PrefabRegistry::Get(M::kPetTemplate))
            if (GameObject* copy = engine::Instantiate(*pet)) {
                copy->SetName("PlayerPet");
                game->player->pet = copy->GetComponent<PetTarnwick>();
            }
    }
    BuildCameras();
    BuildMiniMap(*game);
    BuildTouchLayer();
}

}  // namespace

void MainSceneTarnwick::Register(const Settings& settings) {
    engine::SceneManager::RegisterScene(kBuildIndex, "Main",
                                        [settings](engine::Scene& scene) { Build(scene, settings); });
}

void MainSceneTarnwick::Build(engine::Scene&, const Settings& settings) {
    // The sounds are made on a worker while the rest is built and the loading screen shows.
    SoundLibraryTarnwick::RenderInBackground(settings.music);
    // Managers, in the order the rest of the game relies on.
    auto* pool = engine::GameObject::Create("PoolObjects");
    pool->AddComponent<FerroExtension::Common::PoolObjects>();

    // The progress store: scene data from the catalog manifest; it loads the
    // seeker records and the shop lists itself when it starts.
    using M = CatalogManifestTarnwick;
    auto* data = engine::GameObject::Create("DataManagerTarnwick")->AddComponent<DataManagerTarnwick>();
    data->isHack = settings.devUnlockAll;
    data->defaultCoin = M::DefaultCoin;
    data->shopDatasResourcesName = M::ShopLists;
    data->listGhostModelDataResourcesName = M::Ghosts;
    data->listWeaponData = engine::Resources::Load<ListWeaponDataTarnwick>(M::Weapons);
    data->listBoosterData = engine::Resources::Load<ListBoosterDataTarnwick>(M::Boosters);
    data->levelDatas = engine::Resources::Load<ListLevelDataTarnwick>(M::Levels);
    if (auto skins = engine::Resources::Load<ListShopDataTarnwick>("Data/" + M::DefaultSkinList))
        for (const auto& item : skins->datas)
            if (item->ID == M::DefaultSkinId) data->defaultSkin = std::dynamic_pointer_cast<SkinDataTarnwick>(item);

    BuildServices(settings);
    if (MaxMediationController* ads = BuildAds(settings)) {
        // The store's test switch turns the ads off; interstitials need the gateway.
        data->AdServiceExists = [] { return MaxMediationController::Ins() != nullptr; };
        data->TurnOffAds = [controller = engine::Handle<MaxMediationController>(ads)] {
            if (auto* c = controller.Get()) c->TurnOffAds = true;
        };
    }

    // The audio manager with its players, mixer and clips (the screens' buttons click through it).
    AudioSceneTarnwick::Create();

    // The screen manager, with every screen template and the event system its screens are touched through.
    ScreenTemplatesTarnwick::RegisterAll();
    // The store page's opener, handed to the two screens that open it.
    auto* link = engine::GameObject::Create("StoreLinkTarnwick")->AddComponent<StoreLinkTarnwick>();
    link->storePage = settings.storePage;
    link->SetMode(settings.openLinks ? engine::UrlOpener::Mode::Desktop : engine::UrlOpener::Mode::Record);
    RateGUITarnwick::RegisterTemplate(link->Opener());
    SettingGUITarnwick::RegisterTemplate(link->Opener());
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto* gui = engine::GameObject::Create("GUIController")->AddComponent<FerroExtension::GUI::GUIController>();
    gui->findMainCamera = [] { return engine::Camera::main(); };
    // Every scaling button of a screen clicks and gives the soft pulse (which the controller checks against the setting).
    gui->pressFeedback = [] {
        if (auto* audio = AudioManager::Ins()) audio->PlayButtonClickSFX();
        if (auto* game = GamePlayControllerTarnwick::Ins()) game->SoftVibrate();
    };

    // The screens' rewarded ads go through the gateway while it exists.
    if (settings.ads.house)
        gui->rewardedAds = [](const std::string& placement, std::function<void(bool)> result) {
            if (auto* ads = MaxMediationController::Ins()) ads->ShowRewardedAd(placement, std::move(result));
            else if (result) result(true);
        };

    // The app start: the loading screen, drawn over everything, then the first screen.
    if (settings.startScreens) {
        LoadingGUITarnwick::Create();
        engine::GameObject::Create("AppManagerTarnwick")->AddComponent<AppManagerTarnwick>()->devKeys = settings.dev;
    }

    if (settings.game) BuildStage(settings);
    if (settings.dev) BuildFpsLabel();
}
