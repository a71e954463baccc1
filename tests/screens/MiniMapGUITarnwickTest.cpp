/*
 * Checks the mini-map screen: opening it switches on the game's mini-map camera and shows that
 * camera's render texture, and closing it switches the camera off. The fixture supplies a game
 * controller holding the camera and the map sprite, while a separate test does without one. The
 * close button is tried through real pointer events, which need a laid-out canvas, so those tests
 * step a frame and update the layouts first. The last test builds a new world for each screen size
 * and compares rectangles in screen pixels.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Sprite.h"
#include "foundation/ButtonScale.h"
#include "game/GamePlayControllerTarnwick.h"
#include "screens/framework/GUIController.h"
#include "screens/MiniMapGUITarnwick.h"
#include "tests/support/TestWorld.h"

using FerroExtension::GUI::GUIController;

namespace {

// The screen manager with the mini-map's template, and a game controller
// holding a switched-off mini-map camera (orthographic size 12) and the
// level's picture, as the main scene has them.
class MiniMapTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        engine::Screen::SetResolution(1280, 720);
        MiniMapGUITarnwick::RegisterTemplate();
        events = world.NewObject("EventSystem")->AddComponent<engine::EventSystem>();
        screens = world.NewObject("GUIController")->AddComponent<GUIController>();
        game = world.NewObject("GamePlayControllerTarnwick")->AddComponent<GamePlayControllerTarnwick>();
        camera = world.NewObject("MiniMapCamera")->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 12;
        // The target is square, so the camera's view is as wide as it is high; the map sizes
        // expected below rely on that.
        camera->targetTexture = std::make_shared<engine::RenderTexture>(64, 64);
        // Starts off, so a test that finds the camera enabled knows that opening the screen did
        // it.
        camera->SetEnabled(false);
        game->miniMapCamera = camera;
        rada = world.NewObject("MapRada")->AddComponent<engine::SpriteRenderer>();
        game->mapRada = rada;
        // Lets the screen controller's Start pass; it hides the screens it has created and would
        // close one opened earlier.
        world.Step();
    }
    MiniMapGUITarnwick* Screen() { return dynamic_cast<MiniMapGUITarnwick*>(screens->GetGUI("MiniMapGUI")); }
    // Screen bounds are x, y, width and height, so the centre is the corner plus half the size.
    // The component's object must have a RectTransform, and the layout must be up to date.
    glm::vec2 Centre(engine::Component* c) {
        const glm::vec4 b = c->gameObject()->GetComponent<engine::RectTransform>()->ScreenBounds();
        return {b.x + b.z / 2, b.y + b.w / 2};
    }

    engine::EventSystem* events = nullptr;
    GUIController* screens = nullptr;
    GamePlayControllerTarnwick* game = nullptr;
    engine::Camera* camera = nullptr;
    engine::SpriteRenderer* rada = nullptr;
};

TEST_F(MiniMapTest, OpenShowsTheCamerasPictureWithTheMapFittedToItsView) {
    screens->ShowGUI("MiniMapGUI");
    MiniMapGUITarnwick* gui = Screen();
    ASSERT_NE(gui, nullptr);
    EXPECT_TRUE(gui->gameObject()->activeSelf());
    EXPECT_TRUE(camera->enabled());
    ASSERT_NE(gui->mapImage, nullptr);
    ASSERT_NE(gui->mapImage->sprite(), nullptr);
    // Both must be the same texture object, so the image shows what the camera draws without a
    // copy.
    EXPECT_EQ(gui->mapImage->sprite()->texture(), camera->targetTexture->texture());
    // Orthographic size is half the view's height: 2 x 12 = 24, and the same across because the
    // target is square.
    EXPECT_EQ(rada->size, glm::vec2(24, 24));
    // A level loaded while it is open brings another view.
    camera->orthographicSize = 20;
    world.Step();
    // The fit is redone while the screen stays open: 2 x 20 = 40 after one frame.
    EXPECT_EQ(rada->size, glm::vec2(40, 40));
}

TEST_F(MiniMapTest, TheCloseButtonClosesItAndTheCameraStopsDrawing) {
    screens->ShowGUI("MiniMapGUI");
    MiniMapGUITarnwick* gui = Screen();
    ASSERT_NE(gui->backButton, nullptr);
    EXPECT_EQ(gui->backButton->gameObject()->name(), "CloseButton");
    EXPECT_NE(dynamic_cast<ButtonScale*>(gui->backButton), nullptr);
    world.Step();
    engine::Canvas::UpdateAllLayouts();
    const glm::vec2 at = Centre(gui->backButton);
    // The button must be the topmost hit at its own centre, otherwise the clicks below would go to
    // whatever covers it.
    EXPECT_EQ(events->RaycastTop(at), gui->backButton->gameObject());
    events->OnPointer(0, engine::PointerPhase::Began, at);
    events->OnPointer(0, engine::PointerPhase::Ended, at);
    // Checked right after the release with no frame in between, so the screen has to close at
    // once.
    EXPECT_FALSE(gui->gameObject()->activeSelf());
    EXPECT_FALSE(camera->enabled());
    // Opened again, it draws again.
    screens->ShowGUI("MiniMapGUI");
    EXPECT_TRUE(camera->enabled());
}

TEST_F(MiniMapTest, ItsBackdropTakesTheTouchesMeantForPlay) {
    screens->ShowGUI("MiniMapGUI");
    world.Step();
    engine::Canvas::UpdateAllLayouts();
    // One point near a corner and one in the middle: the backdrop has to cover more than the map
    // itself.
    EXPECT_TRUE(events->IsPointOverUI({100, 100}));
    EXPECT_TRUE(events->IsPointOverUI({640, 360}));
}

TEST(MiniMapWithoutGame, ItOpensAndClosesWithNoControllerToShow) {
    testing_support::TestWorld world;
    MiniMapGUITarnwick::RegisterTemplate();
    auto* screens = world.NewObject("GUIController")->AddComponent<GUIController>();
    world.Step();
    screens->ShowGUI("MiniMapGUI");
    auto* gui = dynamic_cast<MiniMapGUITarnwick*>(screens->GetGUI("MiniMapGUI"));
    ASSERT_NE(gui, nullptr);
    EXPECT_TRUE(gui->gameObject()->activeSelf());
    // Calls the handler directly, since this world has no event system. Opening and closing must
    // both cope with having no game controller, and so no camera to switch.
    gui->OnClickBackButton();
    EXPECT_FALSE(gui->gameObject()->activeSelf());
}

// Nothing leaves the screen or overlaps at the shapes the game runs in.
TEST(MiniMapLayout, TheMapAndTheCloseButtonFitEveryScreenShape) {
    // Two 16:9 sizes, a wide 19.5:9 and a narrow 4:3, so the layout is squeezed in both
    // directions.
    const glm::ivec2 sizes[] = {{1280, 720}, {1920, 1080}, {2340, 1080}, {1024, 768}};
    for (const glm::ivec2 size : sizes) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        // A new world for each size keeps screens laid out for the previous one out of the check.
        // The resolution is set before the screen is created.
        testing_support::TestWorld world;
        engine::Screen::SetResolution(size.x, size.y);
        MiniMapGUITarnwick::RegisterTemplate();
        auto* screens = world.NewObject("GUIController")->AddComponent<GUIController>();
        world.Step();
        screens->ShowGUI("MiniMapGUI");
        world.Step();
        engine::Canvas::UpdateAllLayouts();
        auto* gui = dynamic_cast<MiniMapGUITarnwick*>(screens->GetGUI("MiniMapGUI"));
        ASSERT_NE(gui, nullptr);
        const glm::vec4 frame =
            gui->transform().Find("MapFrame")->gameObject()->GetComponent<engine::RectTransform>()->ScreenBounds();
        const glm::vec4 close = gui->backButton->gameObject()->GetComponent<engine::RectTransform>()->ScreenBounds();
        for (const glm::vec4& b : {frame, close}) {
            EXPECT_GE(b.x, 0.0f);
            EXPECT_GE(b.y, 0.0f);
            // Position plus size gives the far edge, which may touch the screen's limit but not
            // pass it.
            EXPECT_LE(b.x + b.z, static_cast<float>(size.x));
            EXPECT_LE(b.y + b.w, static_cast<float>(size.y));
        }
        // The button counts as clear of the map when it starts at or beyond the frame's far edge
        // in x or in y. Moved to either of the other two sides, it would fail here even without an
        // overlap.
        const bool apart = close.x >= frame.x + frame.z || close.y >= frame.y + frame.w;
        EXPECT_TRUE(apart);
    }
}

}  // namespace
