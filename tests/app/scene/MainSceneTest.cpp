#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <vector>

#include "app/MainSceneTarnwick.h"
#include "audio/AudioItem.h"
#include "audio/AudioManager.h"
#include "audio/SoundLibraryTarnwick.h"
#include "characters/BotTarnwick.h"
#include "characters/CharacterModelTarnwick.h"
#include "characters/PlayerTarnwick.h"
#include "content/ContentCheckTarnwick.h"
#include "content/LevelMapDataTarnwick.h"
#include "content/models/ModelKitTarnwick.h"
#include "data/DataManagerTarnwick.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerInputBridge.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "foundation/ButtonScale.h"
#include "foundation/PoolObjects.h"
#include "game/GameCharactersControllerTarnwick.h"
#include "game/GamePlayControllerTarnwick.h"
#include "game/KeyTarnwick.h"
#include "game/MapTarnwick.h"
#include "input/CameraControllerTarnwick.h"
#include "input/DesktopInputTarnwick.h"
#include "input/DragController.h"
#include "input/InputSystemController.h"
#include "input/NewJoystickController.h"
#include "screens/LoadingGUITarnwick.h"
#include "screens/framework/GUIController.h"
#include "tests/support/TestWorld.h"

namespace {

using M = MainSceneTarnwick;

// The main scene as the game builds it (developer keys on), on the shipped content,
// on a 1920 x 1080 screen; without the music (seconds to render) unless a test asks.
class MainSceneTest : public testing_support::WorldTest {
protected:
    void SetUp() override { Build(false); }
    void Build(bool music) {
        engine::Screen::SetResolution(1920, 1080);
        ModelKitTarnwick::RegisterAll();  // the bot and player templates among them
        const auto content = ContentCheckTarnwick::Run(TARNWICK_TEST_CONTENT_DIR, true);
        ASSERT_TRUE(content.ok());
        M::Settings settings;
        settings.dev = true;
        settings.music = music;
        M::Register(settings);
        ASSERT_NE(world.engine().scenes().LoadNow(M::kBuildIndex, engine::LoadSceneMode::Single), nullptr);
        world.Step(1);
        game = GamePlayControllerTarnwick::Ins();
        ASSERT_NE(game, nullptr);
    }
    void TearDown() override {
        NewJoystickController::OnChangeInput.Clear();
        DragController::OnChangeInput.Clear();
    }

    // Runs frames until the controller has the level's map (the progress store loads the catalog first).
    MapTarnwick* WaitForMap() {
        for (int i = 0; i < 120 && !game->CurrentMap.Get(); ++i) world.Step(1);
        return game->CurrentMap.Get();
    }

    engine::InputSystem input{&world.engine()};
    engine::PointerInputBridge bridge{world.engine()};
    GamePlayControllerTarnwick* game = nullptr;
};

class MainSceneWithMusicTest : public MainSceneTest {
protected:
    void SetUp() override { Build(true); }
};

// The game tracks come from the sound worker after the build, never later
// than the loading screen's bar is full (the first screen reads them after it).
TEST_F(MainSceneWithMusicTest, GameTracksArriveWhileTheLoadingScreenShows) {
    const LoadingGUITarnwick* loading = LoadingGUITarnwick::Ins();
    ASSERT_NE(loading, nullptr);
    for (int i = 0; i < 60 * 5 && game->bgAudios.empty(); ++i) world.Step(1);
    EXPECT_FALSE(loading->IsBarFull());
    const auto& music = SoundLibraryTarnwick::MusicNames();
    ASSERT_EQ(game->bgAudios.size(), music.size() - 1);
    for (std::size_t i = 1; i < music.size(); ++i) {
        ASSERT_NE(game->bgAudios[i - 1], nullptr);
        EXPECT_EQ(game->bgAudios[i - 1]->name(), SoundLibraryTarnwick::Get(music[i])->name());
        EXPECT_EQ(game->bgAudios[i - 1], SoundLibraryTarnwick::Get(music[i]));  // the library's own clip
    }
    world.Step(120);
    EXPECT_EQ(game->bgAudios.size(), music.size() - 1);  // given once
}

TEST_F(MainSceneWithMusicTest, EveryManagerIsThereAndWired) {
    EXPECT_NE(FerroExtension::Common::PoolObjects::Ins(), nullptr);
    EXPECT_NE(DataManagerTarnwick::Ins(), nullptr);
    EXPECT_NE(AudioManager::Ins(), nullptr);
    EXPECT_NE(FerroExtension::GUI::GUIController::Ins(), nullptr);
    EXPECT_NE(engine::EventSystem::current(), nullptr);

    GameCharactersControllerTarnwick* roster = GameCharactersControllerTarnwick::Ins();
    ASSERT_NE(roster, nullptr);
    EXPECT_EQ(game->charactersController, roster);
    EXPECT_EQ(roster->transform().parent(), &game->transform());
    EXPECT_EQ(roster->hiderPrefab, engine::PrefabRegistry::GetTemplate(M::kHiderBotTemplate)->GetComponent<BotTarnwick>());
    EXPECT_EQ(roster->seekerPrefab, engine::PrefabRegistry::GetTemplate(M::kSeekerBotTemplate)->GetComponent<BotTarnwick>());
    EXPECT_NE(roster->hiderPrefab, nullptr);
    EXPECT_NE(roster->seekerPrefab, nullptr);
    EXPECT_NE(roster->petPrefab, nullptr);
    ASSERT_NE(roster->modelData, nullptr);
    EXPECT_FLOAT_EQ(roster->timeDelayChangeCharacterNearestTaget, 0.5f);

    ASSERT_NE(game->player, nullptr);
    EXPECT_EQ(game->player->gameObject()->name(), "Player");
    EXPECT_TRUE(game->player->devKeys);
    EXPECT_TRUE(game->devKeys);
    EXPECT_NE(game->player->hunterModelData, nullptr);
    EXPECT_FALSE(game->skyboxMat.empty());

    // The real camera: brain, listener, the lens of its set-ups.
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    auto* brain = camera->GetComponent<engine::CameraBrain>();
    ASSERT_NE(brain, nullptr);
    EXPECT_FLOAT_EQ(brain->defaultBlendTime, 1.0f);
    EXPECT_NE(camera->GetComponent<engine::AudioListener>(), nullptr);
    CameraControllerTarnwick* rig = CameraControllerTarnwick::Ins();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->mainCamera.Get(), brain);
    EXPECT_FLOAT_EQ(rig->TimeChangeCamera(), 1.0f);
    ASSERT_GE(rig->cameras.size(), 2u);
    for (const auto& setup : rig->cameras) {
        ASSERT_TRUE(setup);
        EXPECT_FLOAT_EQ(setup->fieldOfView, M::kFieldOfView);
    }
    // The brain writes the live set-up's lens onto the camera each frame.
    EXPECT_FLOAT_EQ(camera->fieldOfView, M::kFieldOfView);

    // The mini-map: its own layer, which only its camera draws.
    engine::Camera* mini = game->miniMapCamera.Get();
    ASSERT_NE(mini, nullptr);
    EXPECT_TRUE(mini->orthographic);
    EXPECT_NE(mini->targetTexture, nullptr);
    EXPECT_EQ(mini->cullingMask, 1u << M::kMiniMapLayer);
    EXPECT_EQ(camera->cullingMask & (1u << M::kMiniMapLayer), 0u);
    EXPECT_GT(glm::dot(mini->transform().forward(), glm::vec3(0, -1, 0)), 0.999f);
    engine::SpriteRenderer* rada = game->mapRada.Get();
    ASSERT_NE(rada, nullptr);
    EXPECT_EQ(rada->gameObject()->layer(), M::kMiniMapLayer);
    EXPECT_NE(engine::GameObject::Find("InputSystemController")->GetComponent<DesktopInputTarnwick>(), nullptr);
}

// The press feedback is connected here: a scaling button of a screen clicks through the audio manager.
TEST_F(MainSceneTest, AScreensButtonsClickThroughTheAudioManager) {
    auto* gui = FerroExtension::GUI::GUIController::Ins();
    AudioManager* audio = AudioManager::Ins();
    ASSERT_NE(audio->buttonClickAudio, nullptr);
    gui->ShowGUI("HomeGUI");
    auto* home = gui->GetGUI("HomeGUI");
    ASSERT_NE(home, nullptr);
    const auto buttons = home->gameObject()->GetComponentsInChildren<ButtonScale>();
    ASSERT_FALSE(buttons.empty());
    auto clicking = [&] {
        int n = 0;
        for (AudioItem* item : audio->gameObject()->GetComponentsInChildren<AudioItem>())
            if (item->IsPlaying() && item->Source()->clip() == audio->buttonClickAudio) ++n;
        return n;
    };
    EXPECT_EQ(clicking(), 0);
    engine::PointerEventData press;
    buttons.front()->OnPointerDown(press);
    EXPECT_EQ(clicking(), 1);
}

TEST_F(MainSceneTest, TheFirstLevelLoadsOnTopAndRegistersItsMap) {
    MapTarnwick* map = WaitForMap();
    ASSERT_NE(map, nullptr);
    engine::Scene* level = engine::SceneManager::GetSceneByBuildIndex(1);
    ASSERT_NE(level, nullptr);
    EXPECT_NE(engine::SceneManager::GetSceneByBuildIndex(M::kBuildIndex), nullptr);  // the main scene stays
    EXPECT_NE(map->gameObject()->GetComponent<LevelMapDataTarnwick>(), nullptr);
    EXPECT_FALSE(map->hiderAvailablePositions.empty());
    EXPECT_FALSE(map->seekerAvailablePositions.empty());
    EXPECT_FALSE(map->itemAvailablePositions.empty());
    EXPECT_FALSE(map->weaponAvailablePositions.empty());
    EXPECT_NE(dynamic_cast<KeyTarnwick*>(map->keyPrefab), nullptr);

    // The level's record reached the mini-map, a sky of the list reached the renderer, and the
    // rig went on to the map's overview.
    EXPECT_EQ(game->miniMapCamera->orthographicSize, game->CurrentLevelData->MiniMapCamSize);
    const auto& sky = engine::RenderSettings::Current();
    EXPECT_TRUE(std::any_of(game->skyboxMat.begin(), game->skyboxMat.end(),
                            [&](const GamePlayControllerTarnwick::SkyLook& s) { return s.top == sky.skyTop; }));
    world.Step(2);
    CameraControllerTarnwick* rig = CameraControllerTarnwick::Ins();
    ASSERT_TRUE(rig->currentCamera);
    EXPECT_EQ(rig->currentCamera->follow(), map->allViewCFT);
}

// In play the camera looks from the player's first-person anchor, and the lens
// of the set-ups shows the arms: every hand lies inside the picture.
TEST_F(MainSceneTest, FirstPersonViewShowsTheArms) {
    ASSERT_NE(WaitForMap(), nullptr);
    PlayerTarnwick* player = game->player;
    ASSERT_NE(player, nullptr);
    game->StartPlayWithHiderRole();
    for (int i = 0; i < 600 && !game->IsPlaying; ++i) world.Step(1);
    ASSERT_TRUE(game->IsPlaying);
    world.Advance(2.0);  // the start sequence's switch and the blend
    ASSERT_NE(player->currentArmModel, nullptr);
    engine::Transform* anchor = player->currentArmModel->FpsCFT();
    ASSERT_NE(anchor, nullptr);
    CameraControllerTarnwick* rig = CameraControllerTarnwick::Ins();
    EXPECT_EQ(rig->currentCamera->follow(), anchor);
    engine::Camera* camera = engine::Camera::main();
    EXPECT_LT(glm::length(camera->transform().position() - anchor->position()), 1e-3f);

    for (const char* arm : {"Body/ArmL", "Body/ArmR"}) {
        engine::Transform* t = player->currentArmModel->transform().Find(arm);
        ASSERT_NE(t, nullptr) << arm;
        EXPECT_TRUE(t->gameObject()->activeInHierarchy()) << arm;
        // The kit's hand sits 0.5 m down each arm.
        const glm::vec3 p = camera->WorldToScreenPoint(t->TransformPoint({0, -0.5f, 0}));
        EXPECT_GT(p.z, camera->nearClipPlane);
        EXPECT_GT(p.x, 0.0f);
        EXPECT_LT(p.x, static_cast<float>(camera->pixelWidth()));
        EXPECT_GT(p.y, 0.0f);
        EXPECT_LT(p.y, static_cast<float>(camera->pixelHeight()));
    }
}

// The touch areas take no pointer themselves: a finger on an empty spot of the
// left half steers; one on a button is the button's.
TEST_F(MainSceneTest, TouchAreasLeaveButtonsToTheirControls) {
    auto* joystickArea = engine::GameObject::Find("LeftArea");
    ASSERT_NE(joystickArea, nullptr);
    auto* joystick = joystickArea->GetComponent<NewJoystickController>();
    ASSERT_NE(joystick, nullptr);
    ASSERT_TRUE(joystick->pad && joystick->thumb);
    EXPECT_GT(joystick->maxRadius, 0.0f);
    EXPECT_FALSE(joystick->pad->raycastTarget);
    EXPECT_FALSE(joystick->thumb->raycastTarget);
    auto* system = engine::GameObject::Find("InputSystemController")->GetComponent<InputSystemController>();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->leftScreenInput.Get(), joystick);
    ASSERT_TRUE(system->rightScreenInput);
    // Nothing of the touch layer is hit anywhere on the screen.
    for (glm::vec2 p : {glm::vec2(300, 300), glm::vec2(960, 540), glm::vec2(1600, 800)})
        EXPECT_EQ(engine::Canvas::RaycastTop(p), nullptr) << p.x << "," << p.y;

    // A screen's button in the left half.
    auto* screen = world.NewObject("Screen");
    screen->AddComponent<engine::RectTransform>();
    screen->AddComponent<engine::Canvas>();
    auto* rt = world.NewObject("Button", &screen->transform())->AddComponent<engine::RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetSizeDelta({120, 120});
    rt->SetAnchoredPosition({200, 900});
    rt->gameObject()->AddComponent<engine::Image>();
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    engine::Canvas::UpdateAllLayouts();

    std::vector<glm::vec2> moves;
    NewJoystickController::OnChangeInput.Add([&](glm::vec2 v) { moves.push_back(v); });
    input.InjectTouchDown(1, {200, 900});
    world.Step(1);
    input.InjectTouchUp(1, {200, 900});
    world.Step(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(system->leftTouchId, -1);

    input.InjectTouchDown(2, {400, 300});
    world.Step(1);
    EXPECT_GE(system->leftTouchId, 0);
    EXPECT_TRUE(joystick->pad->gameObject()->activeSelf());
    input.InjectTouchMove(2, {400, 500});
    world.Step(1);
    ASSERT_FALSE(moves.empty());
    EXPECT_NEAR(moves.back().x, 0.0f, 1e-5f);
    EXPECT_NEAR(moves.back().y, 1.0f, 1e-5f);
    input.InjectTouchUp(2, {400, 500});
    world.Step(1);
    EXPECT_EQ(moves.back(), glm::vec2(0.0f));
}

}  // namespace
