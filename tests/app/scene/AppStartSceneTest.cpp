/*
 * Loads the main scene on real content and checks how the app comes up: with its start screens,
 * without them, and with the mini-map screen opened by hand. Each test calls Build first, because
 * the controllers it then reads through Ins() come with the loaded scene. Show requests travel
 * from the GUI controller's event into one list, which the tests count after moving the world's
 * clock forward.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/MainSceneTarnwick.h"
#include "characters/PlayerTarnwick.h"
#include "content/ContentCheckTarnwick.h"
#include "content/models/ModelKitTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "game/GamePlayControllerTarnwick.h"
#include "screens/AppManagerTarnwick.h"
#include "screens/framework/GUIController.h"
#include "screens/LoadingGUITarnwick.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Image.h"
#include "tests/support/TestWorld.h"

namespace {

using M = MainSceneTarnwick;

// The main scene on the shipped content, recording every screen asked for by name.
class AppStartSceneTest : public testing_support::WorldTest {
protected:
    // A failed ASSERT in here returns from this helper only, not from the test that called it, so
    // the tests check the pointers they need again.
    void Build(bool startScreens) {
        engine::Screen::SetResolution(1280, 720);
        ModelKitTarnwick::RegisterAll();
        ASSERT_TRUE(ContentCheckTarnwick::Run(TARNWICK_TEST_CONTENT_DIR, true).ok());
        M::Settings settings;
        settings.music = false;
        settings.startScreens = startScreens;
        M::Register(settings);
        ASSERT_NE(world.engine().scenes().LoadNow(M::kBuildIndex, engine::LoadSceneMode::Single), nullptr);
        // Subscribed after the load, since the controller must exist, and before the first step,
        // so requests from the first frame on are recorded; one raised inside LoadNow would be
        // missed.
        FerroExtension::GUI::GUIController::Ins()->OnShowRequested.Add(
            [this](const std::string& name) { asked.push_back(name); });
        world.Step(1);
    }
    // Kept in order with repeats, so a count of 1 also proves that a screen was not asked for
    // twice.
    std::vector<std::string> asked;
};

TEST_F(AppStartSceneTest, TheLoadingScreenCoversEverythingThenTheHomeScreenIsAskedFor) {
    Build(true);
    LoadingGUITarnwick* loading = LoadingGUITarnwick::Ins();
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(AppManagerTarnwick::Ins(), nullptr);
    auto* canvas = loading->gameObject()->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    // The comparison is strict, so a canvas sharing the loading screen's order fails too; its own
    // canvas has to be skipped.
    for (engine::Canvas* other : engine::Canvas::ActiveRootCanvases())
        if (other != canvas) EXPECT_LT(other->sortingOrder, canvas->sortingOrder) << other->gameObject()->name();
    world.Advance(2.5);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "HomeGUI"), 0);
    world.Advance(1.0);  // the shipped catalog loads within the bar's three seconds
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "HomeGUI"), 1);
    EXPECT_TRUE(loading->IsFinished());
}

// The loading screen's line-up is the model kit's own characters, up within its first second:
// no place left empty, nothing drawn as a blank picture, each as wide as its picture's shape.
TEST_F(AppStartSceneTest, TheLoadingScreenShowsCharactersFromTheModelKitWithinItsFirstSecond) {
    Build(true);
    LoadingGUITarnwick* loading = LoadingGUITarnwick::Ins();
    ASSERT_NE(loading, nullptr);
    ASSERT_EQ(loading->figures().size(), 4u);
    world.Advance(1.0);
    for (engine::Image* figure : loading->figures()) {
        ASSERT_NE(figure, nullptr);
        EXPECT_TRUE(figure->enabled()) << figure->gameObject()->name();
        ASSERT_NE(figure->sprite(), nullptr) << figure->gameObject()->name();
        const auto& picture = figure->sprite()->texture();
        ASSERT_NE(picture, nullptr);
        const glm::vec2 size = figure->GetComponent<engine::RectTransform>()->sizeDelta();
        // The cast avoids whole-number division: a 300 by 400 picture gives 0.75, not 0.
        EXPECT_NEAR(size.x / size.y, static_cast<float>(picture->width()) / picture->height(), 1e-3f);
    }
}

TEST_F(AppStartSceneTest, ASingleScreenOrTheShowCaseStartsWithoutIt) {
    Build(false);
    EXPECT_EQ(LoadingGUITarnwick::Ins(), nullptr);
    EXPECT_EQ(AppManagerTarnwick::Ins(), nullptr);
    // Longer than the 3.5 seconds after which the first test has seen its request, so a late one
    // would show up here.
    world.Advance(4.0);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "HomeGUI"), 0);
}

TEST_F(AppStartSceneTest, TheMiniMapScreenSwitchesTheTopDownCameraThatSeesThePlayersArrow) {
    Build(false);
    GamePlayControllerTarnwick* game = GamePlayControllerTarnwick::Ins();
    engine::Camera* camera = game->miniMapCamera.Get();
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(camera->enabled());
    engine::Transform* arrow = game->player->transform().Find("PlayerMiniMapIcon");
    ASSERT_NE(arrow, nullptr);
    // Each layer is one bit of the mask: layer 3 tests 1u << 3, which is 8, and a non-zero result
    // means the camera draws it.
    EXPECT_NE(camera->cullingMask & (1u << arrow->gameObject()->layer()), 0u);
    EXPECT_NE(arrow->gameObject()->GetComponent<engine::SpriteRenderer>(), nullptr);

    auto* screens = FerroExtension::GUI::GUIController::Ins();
    // No step follows, so the camera must switch within the call itself, not on a later frame.
    screens->ShowGUI("MiniMapGUI");
    EXPECT_TRUE(camera->enabled());
    screens->HideGUI("MiniMapGUI");
    EXPECT_FALSE(camera->enabled());
}

}  // namespace
