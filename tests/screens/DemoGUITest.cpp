/*
 * Opens the sample screen through the screen controller and checks it in two ways: by the pixels
 * it draws and by its answers to pointers. The fixture leaves the screen open, settled and laid
 * out, because both kinds of check take their coordinates from ScreenBounds. The drawing test
 * renders a CPU image and counts coloured pixels in it, while the input test feeds pointer phases
 * straight to the event system.
 */
#include <gtest/gtest.h>

#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSoftwareRasterizer.h"
#include "foundation/ScrollSnapRect.h"
#include "screens/DemoGUI.h"
#include "screens/framework/GUIController.h"
#include "tests/support/TestWorld.h"

using namespace FerroExtension::GUI;

namespace {

// The sample screen opened and settled on a 1280 x 720 screen, then drawn on the CPU.
class DemoGUITest : public testing_support::WorldTest {
protected:
    // The order matters: the template must be registered before ShowGUI looks it up by name, and
    // the step gets the controller's Start, which hides the screens it has created, out of the way
    // before this one opens.
    void SetUp() override {
        engine::Screen::SetResolution(1280, 720);
        DemoGUI::RegisterTemplate();
        controller = world.NewObject("GUIController")->AddComponent<GUIController>();
        events = world.NewObject("EventSystem")->AddComponent<engine::EventSystem>();
        world.Step(1);
        // The single parameter is the bar's fill amount, which the screenshot test measures as 60
        // % of the width.
        controller->ShowGUI(DemoGUI::kName, {0.6f});
        demo = dynamic_cast<DemoGUI*>(controller->GetGUI(DemoGUI::kName));
        world.Advance(0.6);
        engine::Canvas::UpdateAllLayouts();  // what the renderer does before it draws
    }
    // Starts from opaque black, so a pixel that passes a colour test below was drawn by the screen
    // and is not background.
    engine::Texture2D Screenshot() {
        engine::UiDrawList list;
        engine::Canvas::BuildDrawList(list);
        engine::Texture2D shot(1280, 720);
        shot.Fill({0, 0, 0, 1});
        engine::UiSoftwareRasterizer::Draw(list, shot);
        return shot;
    }
    GUIController* controller = nullptr;
    engine::EventSystem* events = nullptr;
    DemoGUI* demo = nullptr;
};

TEST_F(DemoGUITest, ScreenshotShowsTheTextAndTheBarFilledToItsAmount) {
    ASSERT_NE(demo, nullptr);
    EXPECT_FALSE(demo->isAnimating);
    const engine::Texture2D shot = Screenshot();

    // Glyph pixels of the Chinese line: its colour is a warm yellow on the dark panel.
    const glm::vec4 b = demo->chineseText->rectTransform()->ScreenBounds();
    int glyphPixels = 0;
    for (int y = static_cast<int>(b.y); y < static_cast<int>(b.y + b.w); ++y)
        for (int x = static_cast<int>(b.x); x < static_cast<int>(b.x + b.z); ++x) {
            const glm::vec4 p = shot.GetPixel(x, y);
            // Bounds are x, y, width and height, and the comparison adds 1 for a matching pixel
            // and 0 otherwise.
            glyphPixels += p.r > 0.6f && p.g > 0.5f && p.b < 0.4f;
        }
    EXPECT_GT(glyphPixels, 200);

    // Along the bar's middle row the fill colour reaches 60 % of the way.
    const glm::vec4 bar = demo->bar->rectTransform()->ScreenBounds();
    const int row = static_cast<int>(bar.y + bar.w / 2);
    int filled = 0;
    for (int x = static_cast<int>(bar.x); x < static_cast<int>(bar.x + bar.z); ++x)
        filled += shot.GetPixel(x, row).g > 0.6f;
    // The filled share of the width: on a bar 400 pixels wide, 240 filled ones give 0.6, and 4
    // more or fewer would still pass.
    EXPECT_NEAR(filled / bar.z, 0.6f, 0.01f);
}

TEST_F(DemoGUITest, ButtonClicksAndThePagerSnapsToTheNextPage) {
    const glm::vec4 btn = demo->button->GetComponent<engine::RectTransform>()->ScreenBounds();
    const glm::vec2 c(btn.x + btn.z / 2, btn.y + btn.w / 2);
    // Began and Ended land on the same point, the button's centre, so the pair counts as one
    // click.
    events->OnPointer(0, engine::PointerPhase::Began, c);
    EXPECT_TRUE(events->IsPointerOverGameObject(0));
    events->OnPointer(0, engine::PointerPhase::Ended, c);
    EXPECT_EQ(demo->clicks, 1);

    ASSERT_EQ(demo->pager->PageCount(), 3);
    const glm::vec4 view = demo->pager->GetComponent<engine::RectTransform>()->ScreenBounds();
    // The drag starts at 80 % of the view's width and moves left by 60 %, ending at 20 %, so the
    // pointer stays inside the pager all the way.
    const glm::vec2 start(view.x + view.z * 0.8f, view.y + view.w / 2);
    events->OnPointer(1, engine::PointerPhase::Began, start);
    // Ten moves of 6 % each, one per frame, make a drag spread over time instead of one jump.
    for (int i = 1; i <= 10; ++i) {
        world.Step(1);
        events->OnPointer(1, engine::PointerPhase::Moved, start - glm::vec2(view.z * 0.06f * i, 0));
    }
    events->OnPointer(1, engine::PointerPhase::Ended, start - glm::vec2(view.z * 0.6f, 0));
    // Leaves time for the snap to finish; the page and the lerp flag are read only after it.
    world.Advance(1.5);
    EXPECT_EQ(demo->pager->CurrentPage(), 1);
    EXPECT_FALSE(demo->pager->isLerping());
}

}  // namespace
