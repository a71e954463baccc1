/*
 * Checks that a button is pressed by name only when a touch at its place would reach it, and that
 * each accepted press gives one click. Two screens are built in code, registered as templates and
 * opened through the GUI controller; the clicks are then tallied by button name. A press only
 * begins a touch: the frames that follow, each an update of the presser and a step of the world,
 * carry it through to the lift and the click. The listeners can be attached only once the screen
 * is open, so opening comes first in the cases that count clicks.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "autopilot/ScreenButtonsTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInputBridge.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "screens/framework/BaseGUI.h"
#include "screens/framework/GUIController.h"
#include "tests/support/TestWorld.h"

using FerroExtension::GUI::BaseGUI;
using FerroExtension::GUI::GUIController;

namespace {

constexpr const char* kScreen = "ButtonsTestGUI";
constexpr const char* kPopup = "PopupTestGUI";

// Both anchors sit at the parent's centre, so `at` is an offset from there: -500 on the 1280-wide
// canvas puts a centre 140 units from the left edge.
engine::RectTransform* Node(const char* name, engine::Transform& parent, glm::vec2 at, glm::vec2 size) {
    auto* rt = engine::GameObject::Create(name, &parent)->AddComponent<engine::RectTransform>();
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return rt;
}

// The image shares the button's object and gives the pointer a surface to hit; the button alone
// draws nothing.
engine::Button* MakeButton(const char* name, engine::Transform& parent, glm::vec2 at) {
    auto* rt = Node(name, parent, at, {120, 60});
    rt->gameObject()->AddComponent<engine::Image>();
    return rt->gameObject()->AddComponent<engine::Button>();
}

// A small screen on a 1280 x 720 canvas: buttons in a row, each in one state a person meets.
void BuildScreen(engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::CanvasScaler>()->referenceResolution = {1280, 720};
    root.AddComponent<BaseGUI>();
    MakeButton("Plain", root.transform(), {-500, 0});
    // A label over the button takes the touch; the press still reaches the button above it.
    engine::Button* labelled = MakeButton("Labelled", root.transform(), {-350, 0});
    Node("Label", labelled->transform(), {0, 0}, {100, 40})->gameObject()->AddComponent<engine::Image>();
    MakeButton("Disabled", root.transform(), {-200, 0})->SetInteractable(false);
    MakeButton("Hidden", root.transform(), {-50, 0})->gameObject()->SetActive(false);
    MakeButton("Covered", root.transform(), {100, 0});
    // Added after the button, at the same centre and larger (200 x 100 over 120 x 60), so no part
    // of the button is left to touch. Unlike the label, it is a sibling, so a touch on it does not
    // pass up to the button.
    Node("Cover", root.transform(), {100, 0}, {200, 100})->gameObject()->AddComponent<engine::Image>();
    // Still active and interactable, but scaled to zero it has no area to touch.
    MakeButton("Shrunk", root.transform(), {250, 0})->transform().SetLocalScale({0, 0, 0});
    // Not a button at all: a picture with the name a button might have.
    Node("Picture", root.transform(), {400, 0}, {120, 60})->gameObject()->AddComponent<engine::Image>();
}

// A popup whose panel covers the whole screen.
void BuildPopup(engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    // Places the popup above the other screen, which sets no order of its own.
    root.AddComponent<engine::Canvas>()->sortingOrder = 10;
    root.AddComponent<engine::CanvasScaler>()->referenceResolution = {1280, 720};
    root.AddComponent<BaseGUI>();
    auto* panel = engine::GameObject::Create("Panel", &root.transform())->AddComponent<engine::RectTransform>();
    // Anchored to opposite corners with no size delta, the panel stretches to the canvas whatever
    // its size.
    panel->SetAnchors({0, 0}, {1, 1});
    panel->SetSizeDelta({0, 0});
    panel->gameObject()->AddComponent<engine::Image>();
}

class ScreenButtonsTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        // Same size as the canvases' reference resolution, so layout units and screen pixels
        // agree.
        engine::Screen::SetResolution(1280, 720);
        GUIController::RegisterTemplate(kScreen, BuildScreen);
        GUIController::RegisterTemplate(kPopup, BuildPopup);
        screens = world.NewObject("GUIController")->AddComponent<GUIController>();
        world.NewObject("EventSystem")->AddComponent<engine::EventSystem>();
        world.Step(1);
    }
    BaseGUI* Open(const char* name) {
        screens->ShowGUI(name);
        world.Step(1);
        return screens->GetGUI(name);
    }
    // Counts every click of the screen's buttons by name.
    void CountClicks() {
        // Call once, after Open: a button that is not found is skipped silently, and a second call
        // would count each click twice. "Picture" is left out because it has no Button to listen
        // to.
        for (const char* name : {"Plain", "Labelled", "Disabled", "Hidden", "Covered", "Shrunk"})
            if (engine::Button* b = ScreenButtonsTarnwick::Find(kScreen, name))
                b->onClick.Add([this, name] { ++clicks[name]; });
    }

    // Not called by the cases directly; held as members so that pointer input works for the whole
    // of each one.
    engine::InputSystem input{&world.engine()};
    engine::PointerInputBridge bridge{world.engine()};
    GUIController* screens = nullptr;
    ScreenButtonsTarnwick buttons{9201};
    std::map<std::string, int> clicks;
};

TEST_F(ScreenButtonsTest, OnlyAButtonAPersonCouldTouchIsPressedAndOnlyOnce) {
    Open(kScreen);
    CountClicks();
    struct Case {
        const char* name;
        bool pressable;
    };
    for (const Case c : {Case{"Plain", true}, Case{"Labelled", true}, Case{"Disabled", false}, Case{"Hidden", false},
                         Case{"Covered", false}, Case{"Shrunk", false}, Case{"Picture", false},
                         Case{"NoSuchButton", false}}) {
        SCOPED_TRACE(c.name);
        // All the cases share one open screen, so the tally starts afresh for each.
        clicks.clear();
        EXPECT_EQ(ScreenButtonsTarnwick::CanPress(kScreen, c.name), c.pressable);
        EXPECT_EQ(buttons.Press(kScreen, c.name), c.pressable);
        // A second press while the finger is down is refused: one touch, one click.
        EXPECT_FALSE(buttons.Press(kScreen, c.name));
        // Enough frames for the default hold to end; a finger still down would make the next
        // case's press fail.
        for (int frame = 0; frame < 6; ++frame) {
            buttons.Update();
            world.Step(1);
        }
        EXPECT_FALSE(buttons.busy());
        // Summed over all the names, so a click that landed on a neighbouring button fails too.
        int total = 0;
        for (const auto& [name, n] : clicks) total += n;
        EXPECT_EQ(total, c.pressable ? 1 : 0);
        if (c.pressable) {
            EXPECT_EQ(clicks[c.name], 1);
        }
    }
}

TEST_F(ScreenButtonsTest, TheClickComesOnlyWhenTheFingerLifts) {
    Open(kScreen);
    CountClicks();
    buttons.holdFrames = 3;
    ASSERT_TRUE(buttons.Press(kScreen, "Plain"));
    // The step comes before the update here, so each check sees the finger still down. With a hold
    // of 3, the third update ends the touch and the step after the loop must have delivered the
    // click.
    for (int frame = 0; frame < 3; ++frame) {
        world.Step(1);
        EXPECT_EQ(clicks["Plain"], 0) << "frame " << frame;
        buttons.Update();
    }
    world.Step(1);
    EXPECT_EQ(clicks["Plain"], 1);
}

TEST_F(ScreenButtonsTest, AScreenNotCreatedOrClosedIsNotPressedAndNeverCreated) {
    EXPECT_FALSE(buttons.Press(kScreen, "Plain"));
    // The refused press must not have made the controller create the screen just to look for the
    // button.
    EXPECT_EQ(screens->listGuis.count(kScreen), 0u);
    Open(kScreen);
    EXPECT_TRUE(ScreenButtonsTarnwick::CanPress(kScreen, "Plain"));
    screens->HideGUI(kScreen);
    world.Step(1);
    EXPECT_FALSE(ScreenButtonsTarnwick::CanPress(kScreen, "Plain"));
    EXPECT_FALSE(buttons.Press(kScreen, "Plain"));
}

TEST_F(ScreenButtonsTest, APopupOverTheScreenKeepsItsButtonsFromBeingPressed) {
    Open(kScreen);
    CountClicks();
    Open(kPopup);
    EXPECT_FALSE(ScreenButtonsTarnwick::CanPress(kScreen, "Plain"));
    EXPECT_FALSE(buttons.Press(kScreen, "Plain"));
    screens->HideGUI(kPopup);
    world.Step(1);
    // Succeeds with no update in between, which also shows that the refused press left no touch
    // under way.
    ASSERT_TRUE(buttons.Press(kScreen, "Plain"));
    for (int frame = 0; frame < 4; ++frame) {
        buttons.Update();
        world.Step(1);
    }
    EXPECT_EQ(clicks["Plain"], 1);
}

}  // namespace
