#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "foundation/CanvasUIExtension.h"
#include "foundation/GestureExtension.h"
#include "tests/support/TestWorld.h"

using namespace FerroExtension;

namespace {

// A 100 x 100 element at the centre of an unscaled 1280 x 720 canvas.
class CanvasUIExtensionTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        engine::Screen::SetResolution(1280, 720);
        auto* root = world.NewObject("Canvas");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        auto* go = world.NewObject("element", &root->transform());
        rect = go->AddComponent<engine::RectTransform>();
        image = go->AddComponent<engine::Image>();
        engine::Canvas::UpdateAllLayouts();
    }
    engine::RectTransform* rect = nullptr;
    engine::Image* image = nullptr;
};

TEST_F(CanvasUIExtensionTest, SetPivotMovesTheLocalPositionButNotTheElement) {
    glm::vec3 before[4], after[4];
    rect->GetWorldCorners(before);
    const float y = rect->transform().localPosition().y;
    CanvasUIExtension::SetPivot(rect, {0.5f, 0.2f});
    EXPECT_FLOAT_EQ(rect->transform().localPosition().y, y - 30);
    engine::Canvas::UpdateAllLayouts();
    rect->GetWorldCorners(after);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(glm::distance(before[i], after[i]), 0, 1e-3f);
    CanvasUIExtension::SetPivot(nullptr, {0, 0});  // ignored
}

TEST_F(CanvasUIExtensionTest, SetAlphaKeepsTheColour) {
    image->SetColor({0.2f, 0.4f, 0.6f, 1});
    CanvasUIExtension::SetAlpha(image, 0.25f);
    EXPECT_EQ(image->color(), glm::vec4(0.2f, 0.4f, 0.6f, 0.25f));
    CanvasUIExtension::SetAlpha(nullptr, 0.5f);
}

TEST_F(CanvasUIExtensionTest, GestureReportsTheFirstTouchAndWhetherItIsOverTheUi) {
    auto* events = world.NewObject("EventSystem")->AddComponent<engine::EventSystem>();
    EXPECT_FALSE(Common::GestureExtension::IsPointerOverUIObject());  // no touch
    events->OnPointer(5, engine::PointerPhase::Began, {640, 360});
    events->OnPointer(6, engine::PointerPhase::Began, {10, 10});
    EXPECT_EQ(Common::GestureExtension::TouchPosition(), glm::vec3(640, 360, 0));
    EXPECT_TRUE(Common::GestureExtension::IsPointerOverUIObject());
    events->OnPointer(5, engine::PointerPhase::Ended, {640, 360});
    EXPECT_EQ(Common::GestureExtension::TouchPosition(), glm::vec3(10, 10, 0));
    EXPECT_FALSE(Common::GestureExtension::IsPointerOverUIObject());
}

}  // namespace
