#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/DemoGUI.h"
#include "screens/framework/GUIController.h"
#include "screens/ScreenTemplatesTarnwick.h"
#include "tests/support/OffscreenGl.h"
#include "tests/support/TestWorld.h"

using namespace testing_support;
using FerroExtension::GUI::DemoGUI;
using FerroExtension::GUI::GUIController;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// The sample screen opened with a bar fill, settled after its slide, then
// drawn once by the GL backend over a camera's plain clear colour.
class DemoGuiGlShotTest : public testing_support::WorldTest, public testing::WithParamInterface<std::tuple<bool, float>> {
protected:
    void SetUp() override {
        std::string why;
        if (!gl.Open(std::get<0>(GetParam()), kWidth, kHeight, why)) GTEST_SKIP() << why;
        auto* cam = world.NewObject("Main Camera")->AddComponent<engine::Camera>();
        cam->clearFlags = engine::CameraClearFlags::SolidColor;
        cam->backgroundColor = {0, 0, 0, 1};
        ScreenTemplatesTarnwick::RegisterAll();
        controller = world.NewObject("GUIController")->AddComponent<GUIController>();
        world.NewObject("EventSystem")->AddComponent<engine::EventSystem>();
        world.Step(1);
        controller->ShowGUI(DemoGUI::kName, {std::get<1>(GetParam())});
        demo = dynamic_cast<DemoGUI*>(controller->GetGUI(DemoGUI::kName));
        ASSERT_NE(demo, nullptr);
        // The slide runs on unscaled time: frames of the virtual clock until it stops (with a cap).
        for (int i = 0; i < 600 && demo->isAnimating; ++i) world.Step(1);
        ASSERT_FALSE(demo->isAnimating) << "the opening slide never finished";
        // Only now does drawing start: one frame through the real backend.
        system = std::make_unique<engine::RenderSystem>(world.engine(), *gl.backend);
        world.Step(1);
        shot = gl.Read();
        ASSERT_EQ(shot.width, kWidth);
        ASSERT_EQ(shot.height, kHeight);
    }
    void TearDown() override {
        system.reset();
        world.engine().Shutdown();
        gl.Close();
    }
    // A screen rectangle (x, y, w, h) in whole pixels, kept inside the picture.
    struct Box {
        int x0, y0, x1, y1;
    };
    Box Bounds(const engine::RectTransform* rt) const {
        const glm::vec4 b = rt->ScreenBounds();
        return {std::max(0, static_cast<int>(std::floor(b.x))), std::max(0, static_cast<int>(std::floor(b.y))),
                std::min(kWidth, static_cast<int>(std::ceil(b.x + b.z))),
                std::min(kHeight, static_cast<int>(std::ceil(b.y + b.w)))};
    }

    OffscreenGl gl;
    std::unique_ptr<engine::RenderSystem> system;
    GUIController* controller = nullptr;
    DemoGUI* demo = nullptr;
    Picture shot;
};

TEST_P(DemoGuiGlShotTest, TextDrawsInsideItsRectanglesAndTheBarEndsAtItsFill) {
    const bool gles = std::get<0>(GetParam());
    const float fill = std::get<1>(GetParam());
    shot.Write(std::string("demo_gui_") + (gles ? "gles" : "gl") + "_fill" + std::to_string(static_cast<int>(fill * 100)) +
               ".png");

    // Each line of text: glyph pixels of its colour inside its rectangle, spread
    // around the rectangle's centre as centred text is, and none of that colour
    // just above the rectangle (where the panel is plain).
    struct TextCase {
        const char* what;
        engine::Text* text;
        bool (*glyph)(Rgb);
        int minPixels, minSpan;
    };
    const TextCase texts[] = {
        {"Latin title (white)", demo->latinText, [](Rgb p) { return p.r > 200 && p.g > 200 && p.b > 200; }, 400, 200},
        {"Chinese line (warm yellow)", demo->chineseText,
         [](Rgb p) { return p.r > 150 && p.g > 125 && p.b < 110 && p.r > p.b + 80; }, 400, 200},
    };
    for (const TextCase& c : texts) {
        ASSERT_NE(c.text, nullptr) << c.what;
        const Box b = Bounds(c.text->rectTransform());
        int pixels = 0, minX = kWidth, maxX = -1;
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x)
                if (c.glyph(shot.At(x, y))) {
                    ++pixels;
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                }
        EXPECT_GT(pixels, c.minPixels) << c.what << ": glyph pixels in its rectangle";
        EXPECT_GT(maxX - minX, c.minSpan) << c.what << ": the line is as wide as its text";
        EXPECT_NEAR((minX + maxX) / 2.0, (b.x0 + b.x1) / 2.0, 12) << c.what << ": centred";
        int outside = 0;
        for (int y = b.y1 + 2; y < std::min(kHeight, b.y1 + 8); ++y)
            for (int x = b.x0; x < b.x1; ++x) outside += c.glyph(shot.At(x, y));
        EXPECT_LT(outside, 20) << c.what << ": its colour stays inside the rectangle";
    }

    // Along the bar's middle row: fill colour from the left end up to the fill
    // amount, the bar's dark background after it.
    ASSERT_NE(demo->bar, nullptr);
    const glm::vec4 bar = demo->bar->rectTransform()->ScreenBounds();
    const int row = static_cast<int>(bar.y + bar.w / 2);
    auto isFill = [](Rgb p) { return p.g > 170 && p.r < 90 && p.b < 130; };
    auto isBack = [](Rgb p) { return p.r < 35 && p.g < 35 && p.b < 40; };
    const int left = static_cast<int>(std::ceil(bar.x)) + 1, right = static_cast<int>(bar.x + bar.z) - 2;
    int boundary = left;  // first pixel that is not fill colour
    while (boundary < right && isFill(shot.At(boundary, row))) ++boundary;
    const double expected = bar.x + fill * bar.z;
    EXPECT_NEAR(boundary, expected, 2.0) << "fill boundary at x " << boundary << ", fill " << fill;
    int backAfter = 0;
    for (int x = boundary + 2; x < right; ++x) backAfter += isBack(shot.At(x, row));
    EXPECT_GE(backAfter, right - boundary - 4) << "background after the fill";
}

INSTANTIATE_TEST_SUITE_P(BackendsAndFills, DemoGuiGlShotTest,
                         testing::Combine(testing::Values(false, true), testing::Values(0.25f, 0.6f, 0.9f)),
                         [](const testing::TestParamInfo<std::tuple<bool, float>>& i) {
                             return std::string(std::get<0>(i.param) ? "GLES30" : "GL33") + "_Fill" +
                                    std::to_string(static_cast<int>(std::get<1>(i.param) * 100));
                         });

}  // namespace
