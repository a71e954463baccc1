// Screen fitting and the developers' tools: the safe-area panel, the canvas
// match that follows the display's shape, the frame-rate label and the
// texture export.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "foundation/AutoMatchCanvas.h"
#include "foundation/ExportTexture.h"
#include "foundation/FpsLogger.h"
#include "foundation/UpdateCanvasSafeSize.h"
#include "tests/support/TestWorld.h"

namespace {

using FerroExtension::UI::AutoMatchCanvas;

class ScreenFittingTest : public testing_support::WorldTest {
protected:
    // The safe area is set through a static call on Screen, so it is put back after each test and
    // a notch does not carry over to the next.
    void TearDown() override { engine::Screen::SetSafeArea(glm::vec4(0.0f)); }
    engine::RectTransform* Panel() {
        auto* root = world.NewObject("Canvas");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        auto* panel = world.NewObject("Panel", &root->transform())->AddComponent<engine::RectTransform>();
        // The anchors start away from 0 and 1 and the size delta away from zero, so a test can see
        // that the first is overwritten and the second is kept.
        panel->SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
        panel->SetSizeDelta({-20, -30});
        return panel;
    }
};

// The area is given as x, y, width and height, and the anchors are its edges divided by the screen
// size. For the notch, the lower edge is 90 / 2340, about 0.038, and the upper one is (90 + 2160)
// / 2340, about 0.962.
TEST_F(ScreenFittingTest, TheSafeAreaPanelTakesTheAreasShareOfTheScreenOnceAChangeIsSeen) {
    engine::Screen::SetResolution(1080, 2340);
    engine::RectTransform* panel = Panel();
    auto* safe = panel->gameObject()->AddComponent<UpdateCanvasSafeSize>();
    // The desktop: the whole drawable.
    EXPECT_EQ(safe->LastSafeArea, glm::vec4(0, 0, 1080, 2340));
    EXPECT_EQ(panel->anchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(panel->anchorMax(), glm::vec2(1, 1));
    EXPECT_EQ(panel->sizeDelta(), glm::vec2(-20, -30)) << "only the anchors change";
    // A notch: applied on the next frame.
    engine::Screen::SetSafeArea({0, 90, 1080, 2160});
    // Setting the area does not notify the panel. The component compares it with LastSafeArea once
    // per frame, so the anchors are still the old ones here.
    EXPECT_EQ(panel->anchorMax(), glm::vec2(1, 1));
    world.Step();
    EXPECT_NEAR(panel->anchorMin().y, 90.0f / 2340, 1e-6f);
    EXPECT_NEAR(panel->anchorMax().y, 2250.0f / 2340, 1e-6f);
    EXPECT_EQ(safe->LastSafeArea, glm::vec4(0, 90, 1080, 2160));
}

// With a screen of no size the shares would be 0 / 0, and anchors that are not numbers would spoil
// the layout. The last good area and anchors have to stay, both on the frame's own check and on a
// direct call with an empty area.
TEST_F(ScreenFittingTest, AMinimisedWindowOfNoSizeChangesNothing) {
    engine::Screen::SetResolution(1280, 720);
    engine::RectTransform* panel = Panel();
    auto* safe = panel->gameObject()->AddComponent<UpdateCanvasSafeSize>();
    engine::Screen::SetResolution(0, 0);  // what a minimised window reports
    engine::Screen::SetSafeArea({0, 0, 0, 0});
    world.Step();
    EXPECT_EQ(panel->anchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(panel->anchorMax(), glm::vec2(1, 1));
    safe->ApplySafeArea({0, 0, 0, 0});
    EXPECT_EQ(panel->anchorMax(), glm::vec2(1, 1));
    EXPECT_EQ(safe->LastSafeArea, glm::vec4(0, 0, 1280, 720));
}

TEST_F(ScreenFittingTest, TheCanvasMatchFollowsTheDisplaysShapeAndIsChosenAgainOnResize) {
    struct Case {
        int width, height;
        float portraitReference;   // the component's own 720 x 1280 defaults
        float landscapeReference;  // the game's screens, 1920 x 1080
    };
    // The match is 1, the height, only when the display is wider in shape than the reference; an
    // equal shape gives 0, the width. For example 1536 / 2048 = 0.75 is above 720 / 1280 = 0.5625
    // and gives 1, while 1024 / 768 = 1.33 is below 1920 / 1080 = 1.78 and gives 0.
    const Case cases[] = {
        {1080, 1920, 0, 0},  // 0.5625: the portrait reference's own shape follows the width
        {1080, 2340, 0, 0},  // a tall phone
        {1536, 2048, 1, 0},  // a tablet: wider than the portrait reference
        {1920, 1080, 1, 0},  // exactly the landscape reference: the width
        {2340, 1080, 1, 1},  // a phone on its side: wider than 16:9
        {1024, 768, 1, 0},   // 4:3
    };
    auto* root = world.NewObject("Canvas");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    auto* fit = root->AddComponent<AutoMatchCanvas>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        fit->defaultWidth = 720, fit->defaultHeight = 1280;
        EXPECT_EQ(fit->MatchFor(c.width, c.height), c.portraitReference);
        fit->defaultWidth = 1920, fit->defaultHeight = 1080;
        EXPECT_EQ(fit->MatchFor(c.width, c.height), c.landscapeReference);
    }
    // The scaler asks at scaling time: a resize is fitted in the same frame, and the whole reference fits.
    scaler->referenceResolution = {1920, 1080};
    // The component still holds the 1920 x 1080 reference left by the last pass of the loop above,
    // which is the same as the scaler's.
    fit->Apply();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " after a resize");
        // Asking for the scale is what refreshes the match, so this call must come before the
        // match is read.
        const float scale = scaler->ScaleFor({static_cast<float>(c.width), static_cast<float>(c.height)});
        EXPECT_EQ(scaler->matchWidthOrHeight, c.landscapeReference);
        // At 1024 x 768 the scale is 1024 / 1920 = 0.533, so the reference takes 1024 x 576 and
        // fits. Matching the height there would give 0.711 and a width of 1365, which does not.
        // The half pixel allows for rounding.
        EXPECT_LE(1920 * scale, c.width + 0.5f);
        EXPECT_LE(1080 * scale, c.height + 0.5f);
    }
}

TEST_F(ScreenFittingTest, TheFrameRateLabelShowsOncePerSecondOfTheGameClock) {
    auto* go = world.NewObject("Fps");
    go->AddComponent<engine::RectTransform>();
    auto* text = go->AddComponent<engine::Text>();
    auto* fps = go->AddComponent<FpsLogger>();
    fps->fpsText = text;
    world.Step();
    EXPECT_EQ(text->text(), "") << "switched off, the label is cleared";
    fps->showFps = true;
    world.Step();
    // Only one frame has been counted when the label first shows, so the value is 1 and takes the
    // bad colour.
    EXPECT_EQ(text->text(), "FPS: 1");
    EXPECT_EQ(text->color(), fps->badFpsColor);
    world.Advance(1.0);  // 60 frames of the virtual clock
    // Skips the five characters of "FPS: " to reach the number. The bound is below 60 because the
    // counting window need not line up with the second advanced here.
    EXPECT_GE(std::stoi(text->text().substr(5)), 55);
    EXPECT_EQ(text->color(), fps->goodFpsColor);
    const std::string shown = text->text();
    engine::Time::SetTimeScale(0.0f);
    world.Advance(3.0);
    EXPECT_EQ(text->text(), shown) << "with the clock stopped the value stays";
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(ScreenFittingTest, TheTextureExportWritesUnderTheDataFolderAndRefusesWhatItCannotDo) {
    // The process id keeps parallel runs apart. The folder is removed before use as well, since an
    // id can come round again after a run that ended early.
    const std::filesystem::path data =
        std::filesystem::path(::testing::TempDir()) / ("export-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    world.engine().application().persistentDataPath = data.string();
    auto* go = world.NewObject("Camera");
    auto* camera = go->AddComponent<engine::Camera>();
    auto* export_ = go->AddComponent<ExportTexture>();
    EXPECT_FALSE(export_->SaveTexture()) << "a camera without a render target is refused";
    camera->targetTexture = std::make_shared<engine::RenderTexture>(8, 4);
    camera->targetTexture->texture()->SetPixel(0, 0, {1, 0, 0, 1});
    EXPECT_EQ(export_->Folder(), (data / "SaveImages").string());
    ASSERT_TRUE(export_->SaveTexture());
    EXPECT_TRUE(std::filesystem::exists(data / "SaveImages" / "SkinAvatar.png"));
    EXPECT_FALSE(std::filesystem::exists("D:")) << "no folder named after a drive letter";
    // From inside SaveImages this name would resolve to escape.png in the data folder itself, so
    // the test looks there to see that the refusal came before any write.
    export_->fileName = "../escape";
    EXPECT_FALSE(export_->SaveTexture());
    EXPECT_FALSE(std::filesystem::exists(data / "escape.png"));
    std::filesystem::remove_all(data);
}

}  // namespace
