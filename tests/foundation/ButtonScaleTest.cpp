#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "foundation/ButtonScale.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// A 200 x 100 pixel scaling button in the middle of a 1280 x 720 screen,
// pressed through the event system as a finger would.
class ButtonScaleTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RectTransform* rt = Rect("PlayButton", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
        rt->gameObject()->AddComponent<Image>();
        button = rt->gameObject()->AddComponent<ButtonScale>();
        button->onClick.Add([this] { ++clicks; });
        button->onPressFeedback = [this] { ++feedbacks; };
        world.Step();
        Canvas::UpdateAllLayouts();
    }
    void Down() { events->OnPointer(0, PointerPhase::Began, {640, 360}); }
    void Up() { events->OnPointer(0, PointerPhase::Ended, {640, 360}); }
    float Scale() const { return button->transform().localScale().x; }

    ButtonScale* button = nullptr;
    int clicks = 0;
    int feedbacks = 0;
};

TEST_F(ButtonScaleTest, HeldItHalvesTheGapEveryFrameThenEasesBackWhenReleased) {
    Down();
    const float held[] = {0.95f, 0.925f, 0.9125f};
    for (float expected : held) {
        world.Step();
        EXPECT_FLOAT_EQ(Scale(), expected);
    }
    EXPECT_TRUE(button->isPressed);
    EXPECT_EQ(feedbacks, 1);  // one press, one click sound and pulse
    const glm::vec3 s = button->transform().localScale();
    EXPECT_FLOAT_EQ(s.y, 0.9125f);
    EXPECT_FLOAT_EQ(s.z, 0.9125f);

    Up();
    EXPECT_FALSE(button->isPressed);
    EXPECT_EQ(clicks, 1);
    const float released[] = {0.95625f, 0.978125f};
    for (float expected : released) {
        world.Step();
        EXPECT_FLOAT_EQ(Scale(), expected);
    }
}

TEST_F(ButtonScaleTest, ANonInteractableButtonNeitherClicksVibratesNorShrinks) {
    button->SetInteractable(false);
    Down();
    world.Step(3);
    Up();
    world.Step();
    EXPECT_FALSE(button->isPressed);
    EXPECT_EQ(feedbacks, 0);
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(ButtonScaleTest, TheSpeedIsClampedToOneFramePerStep) {
    const struct {
        float speed;
        float afterOneFrame;
    } cases[] = {{2.0f, 0.9f}, {1.0f, 0.9f}, {-1.0f, 1.0f}, {0.25f, 0.975f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        button->transform().SetLocalScale(glm::vec3(1.0f));
        button->zoomSpeed = c.speed;
        Down();
        world.Step();
        EXPECT_FLOAT_EQ(Scale(), c.afterOneFrame);
        Up();
    }
}

TEST_F(ButtonScaleTest, HiddenWhileHeldItComesBackUnpressed) {
    Down();
    world.Step(2);
    button->gameObject()->SetActive(false);
    button->gameObject()->SetActive(true);
    EXPECT_FALSE(button->isPressed);
    world.Step(20);
    EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
}

}  // namespace
