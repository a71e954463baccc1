/*
 * Tests how the screen controller creates, opens and hides screens from named templates, and how a
 * slide animation moves a screen's panel in and out. A template is a function that fills a root
 * object; the controller runs it when a name is first asked for, then keeps the screen. The tests
 * go through ShowGUI and HideGUI for the controller's own behaviour, or call Open and Close on the
 * screen to pass completion callbacks. Time is advanced by hand, so positions can be read in the
 * middle of a slide, and the order of steps is read from the log.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "foundation/ButtonScale.h"
#include "screens/framework/GUIController.h"
#include "screens/framework/SlideAnim.h"
#include "tests/support/TestWorld.h"

using namespace FerroExtension::GUI;
using Animation::SlideAnim;
using Animation::SlideAnimDirection;

namespace {

// A screen that logs its steps so tests can check their order.
class ProbeGUI : public BaseGUI {
public:
    void SetUp() override {
        BaseGUI::SetUp();
        engine::Debug::Log("SetUp");
    }
    // The base call comes first and takes over the callback. Without an animation, finish
    // therefore runs inside that call, before the counter rises and the line is logged.
    void Open(const Params* initParams, Callback finish) override {
        BaseGUI::Open(initParams, std::move(finish));
        ++opens;
        // The first parameter must hold an int, since any_cast throws on another type. With no
        // parameters or an empty list, firstParam stays -1.
        if (initParams && !initParams->empty()) firstParam = std::any_cast<int>((*initParams)[0]);
        engine::Debug::Log("Open " + gameObject()->name());
    }
    int opens = 0;
    int firstParam = -1;
};

// Templates: "SlideGUI" slides (open Up, close Left, 0.5 s), "PlainGUI" has no animation.
class GUIControllerTest : public testing_support::WorldTest {
protected:
    // Registers the templates before the controller exists. Registration is static, so a second
    // controller made by a test finds the same templates.
    void SetUp() override {
        engine::Screen::SetResolution(1280, 720);
        GUIController::RegisterTemplate("SlideGUI", [](engine::GameObject& root) {
            root.AddComponent<engine::RectTransform>();
            root.AddComponent<engine::Canvas>();
            auto* gui = root.AddComponent<ProbeGUI>();
            auto* panel = engine::GameObject::Create("Panel", &root.transform())->AddComponent<engine::RectTransform>();
            // This is the panel's resting place, which every finished opening must return to
            // exactly.
            panel->SetAnchoredPosition({10, 20});
            auto* slide = root.AddComponent<SlideAnim>();
            slide->openDirection = SlideAnimDirection::Up;
            slide->closeDirection = SlideAnimDirection::Left;
            // Linear easing makes half the time half the distance, so a slide of 720 pixels has
            // 360 left after 0.25 s. The halfway checks depend on it.
            slide->openEase = slide->closeEase = engine::Ease::Linear;
            slide->rootMotion = panel;
            gui->anim = slide;
        });
        GUIController::RegisterTemplate("PlainGUI", [](engine::GameObject& root) {
            root.AddComponent<engine::Canvas>();
            root.AddComponent<ProbeGUI>();
            root.SetActive(false);  // a template that starts hidden
        });
        controller = world.NewObject("GUIController")->AddComponent<GUIController>();
        world.Step(1);  // past the controller's Start
    }
    // GetGUI creates the screen if needed but does not open it, so a test can get hold of a screen
    // before its first Open. The result is null for an unknown name or a screen that is not a
    // ProbeGUI.
    ProbeGUI* Screen(const std::string& name) { return dynamic_cast<ProbeGUI*>(controller->GetGUI(name)); }
    // Only for screens whose template makes a child called "Panel"; the result of Find is used
    // without a check, and PlainGUI has no such child.
    engine::RectTransform* Panel(ProbeGUI* gui) {
        return gui->transform().Find("Panel")->gameObject()->GetComponent<engine::RectTransform>();
    }
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (auto& l : world.log().lines()) out.push_back(l.text);
        return out;
    }
    GUIController* controller = nullptr;
};

TEST_F(GUIControllerTest, FirstShowCreatesSetsUpThenOpensWithItsLogLines) {
    controller->ShowGUI("SlideGUI");
    // The whole log is compared, so an extra line fails the test as surely as a missing or
    // misplaced one.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"[GuiController] Instantiate GUI: SlideGUI", "SetUp",
                                                 "[GuiController] Open gui: SlideGUI", "Open SlideGUI"}));
    ProbeGUI* gui = Screen("SlideGUI");
    ASSERT_NE(gui, nullptr);
    EXPECT_EQ(gui->gameObject()->name(), "SlideGUI");
    EXPECT_EQ(gui->transform().parent(), &controller->transform());
    EXPECT_TRUE(gui->isOpenning);
    // No frame has passed since ShowGUI, so the slide is still at its start.
    EXPECT_TRUE(gui->isAnimating);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::kNeverSleep);
}

TEST_F(GUIControllerTest, ATemplateThatStartsHiddenIsSetUpBeforeItsFirstOpen) {
    bool finishedWhileHidden = false;
    ProbeGUI* gui = Screen("PlainGUI");
    ASSERT_NE(gui, nullptr);
    EXPECT_TRUE(world.log().Contains("SetUp"));
    EXPECT_FALSE(gui->gameObject()->activeSelf());
    // Opened directly, not through the controller, because ShowGUI offers no way to pass a finish
    // callback.
    gui->Open(nullptr, [&] { finishedWhileHidden = !gui->gameObject()->activeSelf(); });
    EXPECT_TRUE(finishedWhileHidden);  // without an animation finish runs before the screen shows
    EXPECT_TRUE(gui->gameObject()->activeSelf());
    // Neither the activation nor the open may run the set-up a second time.
    EXPECT_EQ(world.log().Count("SetUp"), 1u);
}

// The click sound and the soft pulse reach every scaling button of a screen
// through the controller, whenever its feedback is set.
TEST_F(GUIControllerTest, EveryScalingButtonOfAScreenGivesTheControllersPressFeedback) {
    GUIController::RegisterTemplate("ButtonsGUI", [](engine::GameObject& root) {
        root.AddComponent<engine::Canvas>();
        root.AddComponent<ProbeGUI>();
        engine::GameObject::Create("Shown", &root.transform())->AddComponent<ButtonScale>();
        engine::GameObject* hidden = engine::GameObject::Create("Hidden", &root.transform());
        hidden->AddComponent<ButtonScale>();
        hidden->SetActive(false);  // shown later by the screen: it has the feedback too
    });
    ProbeGUI* gui = Screen("ButtonsGUI");
    ASSERT_NE(gui, nullptr);
    auto press = [&](const char* name) {
        engine::PointerEventData e;
        gui->transform().Find(name)->gameObject()->GetComponent<ButtonScale>()->OnPointerDown(e);
    };
    press("Shown");  // no feedback set yet: nothing to run, nothing breaks
    int feedbacks = 0;
    // The screen and its buttons already exist here, so the feedback has to be looked up at the
    // moment of the press; a copy taken at creation would still be empty.
    controller->pressFeedback = [&] { ++feedbacks; };  // set after the screen was made
    press("Shown");
    // The button's object is inactive, but its handler is called directly, so the press still
    // counts.
    press("Hidden");
    // One from each of the last two presses; the press made before the feedback was set adds
    // nothing.
    EXPECT_EQ(feedbacks, 2);
}

TEST_F(GUIControllerTest, MissingTemplatesAreReportedForEveryForm) {
    controller->ShowGUI("NopeGUI");
    controller->ShowGUI("NopeGUI", {1});
    controller->HideGUI("NopeGUI");
    // One report for each of the three calls: showing without parameters, showing with them, and
    // hiding.
    EXPECT_EQ(world.log().Count("[GuiController] Not exist GUI: NopeGUI"), 3u);
    EXPECT_FALSE(world.log().Contains("[GuiController] Open gui: NopeGUI"));
}

TEST_F(GUIControllerTest, ParametersReachTheScreenWithoutTheOpenLine) {
    controller->ShowGUI("PlainGUI", {42, true});
    // The lookup returns the instance ShowGUI made, which the single Instantiate line below
    // confirms.
    EXPECT_EQ(Screen("PlainGUI")->firstParam, 42);
    EXPECT_FALSE(world.log().Contains("[GuiController] Open gui: PlainGUI"));
    EXPECT_EQ(world.log().Count("[GuiController] Instantiate GUI: PlainGUI"), 1u);  // found, not re-created
}

TEST_F(GUIControllerTest, SecondShowDoesNotRestartTheSlideButTheOverrideRuns) {
    controller->ShowGUI("SlideGUI");
    ProbeGUI* gui = Screen("SlideGUI");
    // Half of the 0.5 s slide, so the panel is visibly between its start and its rest when the
    // second show arrives.
    world.Advance(0.25);
    const glm::vec2 mid = Panel(gui)->anchoredPosition();
    controller->ShowGUI("SlideGUI");
    // The screen's own Open runs on every show, even when the slide is left alone, so an override
    // can take new parameters.
    EXPECT_EQ(gui->opens, 2);
    EXPECT_EQ(Panel(gui)->anchoredPosition(), mid);  // not sent back off screen
    // The second half of the slide plus one spare frame, so that rounding in the summed frame
    // times cannot leave it a step short. Later tests add the same frame.
    world.Advance(0.25 + 1.0 / 60);
    EXPECT_EQ(Panel(gui)->anchoredPosition(), glm::vec2(10, 20));
    EXPECT_FALSE(gui->isAnimating);
}

TEST_F(GUIControllerTest, OpeningUpStartsOneScreenHeightAbove) {
    controller->ShowGUI("SlideGUI");
    // Y grows upwards here: the panel waits at 20 + 720 = 740 and comes down to 20.
    EXPECT_EQ(Panel(Screen("SlideGUI"))->anchoredPosition(), glm::vec2(10, 20 + 720));
    EXPECT_EQ(SlideAnim::OffscreenOffset(SlideAnimDirection::Left), glm::vec2(-1280, 0));
    EXPECT_EQ(SlideAnim::OffscreenOffset(SlideAnimDirection::Down), glm::vec2(0, -720));
}

TEST_F(GUIControllerTest, ClosingDuringTheOpeningSlideSlidesOutFromRest) {
    int opened = 0, closed = 0;
    ProbeGUI* gui = Screen("SlideGUI");
    gui->Open(nullptr, [&] { ++opened; });
    world.Advance(0.2);
    gui->Close([&] { ++closed; });
    // Close first puts the panel back at rest, then slides it out. Leaving from the point reached
    // after 0.2 s would make that point the base for the offset and shift where the panel ends.
    EXPECT_EQ(Panel(gui)->anchoredPosition(), glm::vec2(10, 20));
    EXPECT_TRUE(gui->isAnimating);
    world.Advance(0.25);
    // Half of the 1280 pixel slide is 640, so x should be near 10 - 640 = -630.
    EXPECT_NEAR(Panel(gui)->anchoredPosition().x, 10 - 640, 30);  // halfway out to the left
    world.Advance(0.25 + 1.0 / 60);
    EXPECT_EQ(opened, 0);  // the slide in was dropped with its completion
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(gui->gameObject()->activeSelf());
    EXPECT_FALSE(gui->isAnimating);
    EXPECT_FALSE(gui->isOpenning);
}

TEST_F(GUIControllerTest, SlidesRunOnRealTimeWhileThePauseStopsGameTime) {
    engine::Time::SetTimeScale(0);
    bool done = false;
    ProbeGUI* gui = Screen("SlideGUI");
    gui->Open(nullptr, [&] { done = true; });
    world.Advance(0.25);
    // At half time 360 of the 720 pixels remain, so y is near 380 although the time scale is 0.
    EXPECT_NEAR(Panel(gui)->anchoredPosition().y, 20 + 360, 15);
    world.Advance(0.25 + 1.0 / 60);
    EXPECT_TRUE(done);
    EXPECT_EQ(Panel(gui)->anchoredPosition(), glm::vec2(10, 20));
}

// The settings screen's path: a HUD template that starts hidden is hidden from
// home before any game has shown it; every later open still ends at rest.
TEST_F(GUIControllerTest, AHiddenTemplateHiddenBeforeItsFirstShowKeepsItsRestingPlace) {
    GUIController::RegisterTemplate("HiddenSlideGUI", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<engine::Canvas>();
        auto* gui = root.AddComponent<ProbeGUI>();
        auto* panel = engine::GameObject::Create("Panel", &root.transform())->AddComponent<engine::RectTransform>();
        panel->SetAnchoredPosition({10, 20});
        auto* slide = root.AddComponent<SlideAnim>();
        slide->openDirection = SlideAnimDirection::Up;
        slide->closeDirection = SlideAnimDirection::Down;
        slide->rootMotion = panel;
        gui->anim = slide;
        root.SetActive(false);
    });
    // The first request for this screen is a hide, so it is created and closed without ever having
    // been active.
    controller->HideGUI("HiddenSlideGUI");
    ProbeGUI* gui = Screen("HiddenSlideGUI");
    world.Advance(0.5 + 1.0 / 60);
    EXPECT_FALSE(gui->gameObject()->activeSelf());
    // Two rounds show whether the resting place drifts. If a close left its end point as the new
    // rest, the next open would settle at y = 20 - 720 = -700 instead of 20.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        controller->ShowGUI("HiddenSlideGUI");
        world.Advance(0.5 + 1.0 / 60);
        EXPECT_EQ(Panel(gui)->anchoredPosition(), glm::vec2(10, 20));
        controller->HideGUI("HiddenSlideGUI");
        world.Advance(0.5 + 1.0 / 60);
        EXPECT_EQ(Panel(gui)->anchoredPosition(), glm::vec2(10, 20 - 720));
    }
}

// Built in code outside a template, the animation wakes before its panel is wired.
TEST_F(GUIControllerTest, ASlideWiredAfterItWokeStillReturnsToRest) {
    auto* root = world.NewObject("Direct");
    root->AddComponent<engine::Canvas>();
    auto* slide = root->AddComponent<SlideAnim>();
    auto* panel = world.NewObject("Panel", &root->transform())->AddComponent<engine::RectTransform>();
    panel->SetAnchoredPosition({30, 40});
    // The panel is assigned after AddComponent has returned, so the slide cannot have recorded a
    // resting place when it woke and must take it by the first Close.
    slide->rootMotion = panel;
    slide->Close(nullptr);
    world.Advance(0.5 + 1.0 / 60);
    // The direction and duration are left at their defaults: left, one screen width, in 0.5 s, so
    // x ends at 30 - 1280 = -1250.
    EXPECT_EQ(panel->anchoredPosition(), glm::vec2(30 - 1280, 40));
    slide->Open(nullptr);
    world.Advance(0.5 + 1.0 / 60);
    EXPECT_EQ(panel->anchoredPosition(), glm::vec2(30, 40));
}

TEST_F(GUIControllerTest, ASlideWithoutAPanelFinishesAtOnce) {
    GUIController::RegisterTemplate("NoPanelGUI", [](engine::GameObject& root) {
        root.AddComponent<engine::Canvas>();
        auto* gui = root.AddComponent<ProbeGUI>();
        // The animation is wired to the screen, but its rootMotion is never set, so there is
        // nothing to move.
        gui->anim = root.AddComponent<SlideAnim>();
    });
    ProbeGUI* gui = Screen("NoPanelGUI");
    int opened = 0, closed = 0;
    gui->Open(nullptr, [&] { ++opened; });
    // No time is advanced in this test, so the callbacks must run inside Open and Close
    // themselves, and the animating flag must be down again when they return.
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(gui->isAnimating);
    EXPECT_TRUE(gui->gameObject()->activeSelf());
    gui->Close([&] { ++closed; });
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(gui->isAnimating);
    EXPECT_FALSE(gui->gameObject()->activeSelf());
}

// Offsets are screen pixels: on a canvas scaled by s the panel moves 1/s canvas
// units per pixel, so a closed screen ends wholly off the screen at any scale.
TEST_F(GUIControllerTest, SlideOffsetsAreScreenPixelsOnAScaledCanvas) {
    struct Case {
        const char* name;
        glm::vec2 reference;  // canvas scale 1280 / reference.x
        float unitsLeft;      // canvas units of a slide to the left
    };
    // A reference width of 2560 gives a scale of 1280 / 2560 = 0.5, so 1280 pixels take 2560
    // units; a width of 640 gives a scale of 2, and 640 units are enough.
    const Case cases[] = {{"HalfScaleGUI", {2560, 1440}, -2560}, {"DoubleScaleGUI", {640, 360}, -640}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reference is captured by value, so the stored template does not depend on the loop's
        // variables.
        GUIController::RegisterTemplate(c.name, [ref = c.reference](engine::GameObject& root) {
            root.AddComponent<engine::RectTransform>();
            root.AddComponent<engine::Canvas>();
            root.AddComponent<engine::CanvasScaler>()->referenceResolution = ref;
            auto* gui = root.AddComponent<ProbeGUI>();
            auto* panel = engine::GameObject::Create("Panel", &root.transform())->AddComponent<engine::RectTransform>();
            panel->SetSizeDelta({200, 100});
            auto* slide = root.AddComponent<SlideAnim>();
            slide->closeDirection = SlideAnimDirection::Left;
            slide->rootMotion = panel;
            gui->anim = slide;
        });
        ProbeGUI* gui = Screen(c.name);
        gui->Open(nullptr, nullptr);
        world.Advance(0.5 + 1.0 / 60);
        gui->Close(nullptr);
        world.Advance(0.5 + 1.0 / 60);
        // The template sets no anchored position, so the panel rests at zero and the end position
        // is the slide's offset alone.
        EXPECT_EQ(Panel(gui)->anchoredPosition(), glm::vec2(c.unitsLeft, 0));
        gui->gameObject()->SetActive(true);  // to lay it out and measure where it ended
        engine::Canvas::UpdateAllLayouts();
        const glm::vec4 b = Panel(gui)->ScreenBounds();
        EXPECT_LE(b.x + b.z, 0);  // right edge at or beyond the left edge of the screen
        gui->gameObject()->SetActive(false);
    }
}

TEST_F(GUIControllerTest, StartHidesEveryCreatedScreen) {
    // A second controller, because the fixture's has already had its Start. This screen is created
    // and opened before the new one gets its first frame.
    auto* fresh = world.NewObject("GUIController")->AddComponent<GUIController>();
    auto* plain = dynamic_cast<ProbeGUI*>(fresh->GetGUI("PlainGUI"));
    plain->Open(nullptr, nullptr);
    world.Step(1);  // the new controller's Start
    EXPECT_FALSE(plain->gameObject()->activeSelf());
    EXPECT_FALSE(plain->isOpenning);
}

}  // namespace
