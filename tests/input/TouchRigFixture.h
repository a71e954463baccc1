/*
 * Builds a small touch screen scene in code: a scaled canvas, two input areas, two buttons and the
 * controller that links them. Tests inject touches or mouse events through input, call Step to run
 * a frame, and then read log or the public fields of the components. Values arrive in log through
 * listeners on two static events, which are added in SetUp and cleared in TearDown. The layout is
 * finished before the input components are switched on, and they are fully wired by then.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/vec2.hpp>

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
#include "input/DragController.h"
#include "input/InputSystemController.h"
#include "input/NewJoystickController.h"
#include "tests/support/TestWorld.h"

// The play layout on a 1280 x 720 screen: a canvas scaled 2x (so one local
// unit is two pixels), the joystick area on the left half, the drag area on
// the right half, a 100-unit pad (maxRadius 50) and a 40-unit knob, and two
// buttons: one in each half. Every published value is logged as "L(x,y)" or
// "R(x,y)", and "|" closes each stepped frame.
class TouchRigTest : public testing_support::WorldTest {
public:
    static constexpr glm::vec2 kLeftButton{100, 650};    // screen pixels
    static constexpr glm::vec2 kRightButton{1180, 650};

    void SetUp() override {
        engine::Screen::SetResolution(1280, 720);
        auto* root = world.NewObject("Canvas");
        root->AddComponent<engine::RectTransform>();
        canvas = root->AddComponent<engine::Canvas>();
        // Half the screen size on both axes, so the scale is 2 whichever axis the scaler goes by.
        root->AddComponent<engine::CanvasScaler>()->referenceResolution = {640, 360};
        events = world.NewObject("EventSystem")->AddComponent<engine::EventSystem>();

        // Anchors that span half the canvas with no extra size give 320 x 360 units, or 640 x 720
        // pixels.
        leftArea = Rect("Left", {0, 0}, {0.5f, 1}, {0, 0}, &canvas->transform());
        rightArea = Rect("Right", {0.5f, 0}, {1, 1}, {0, 0}, &canvas->transform());
        pad = Picture("Pad", {100, 100}, leftArea);
        thumb = Picture("Thumb", {40, 40}, leftArea);
        leftButton = MakeButton("LeftButton", kLeftButton);
        rightButton = MakeButton("RightButton", kRightButton);
        // Gives every rect its final size before the joystick wakes up; its maxRadius of 50 is
        // half the pad's width.
        engine::Canvas::UpdateAllLayouts();

        auto* rig = world.NewObject("Input");
        // Kept inactive while the references below are filled in, so that no component becomes
        // active with a null rect, pad or area.
        rig->SetActive(false);
        joystick = rig->AddComponent<NewJoystickController>();
        joystick->rect = leftArea;
        joystick->pad = pad;
        joystick->thumb = thumb;
        drag = rig->AddComponent<DragController>();
        drag->rect = rightArea;
        controller = rig->AddComponent<InputSystemController>();
        controller->leftScreenInput = joystick;
        controller->rightScreenInput = drag;
        rig->SetActive(true);

        // Subscribed after the rig is switched on, so anything published during activation stays
        // out of the log.
        NewJoystickController::OnChangeInput.Add([this](glm::vec2 v) { Log('L', v); });
        DragController::OnChangeInput.Add([this](glm::vec2 v) { Log('R', v); });
    }

    // The areas publish (0, 0) again when the world ends; the log is gone by then.
    void TearDown() override {
        NewJoystickController::OnChangeInput.Clear();
        DragController::OnChangeInput.Clear();
    }

    // With equal anchors size is the full size in local units; with anchors apart it is added to
    // the stretch between them, so {0, 0} fills it exactly.
    engine::RectTransform* Rect(const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 size,
                                engine::Transform* parent) {
        auto* rt = world.NewObject(name, parent)->AddComponent<engine::RectTransform>();
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition({0, 0});
        return rt;
    }
    // The joystick's images are drawn but take no pointer.
    engine::Image* Picture(const char* name, glm::vec2 size, engine::RectTransform* parent) {
        auto* image = Rect(name, {0.5f, 0.5f}, {0.5f, 0.5f}, size, &parent->transform())
                          ->gameObject()->AddComponent<engine::Image>();
        image->raycastTarget = false;
        return image;
    }
    engine::Button* MakeButton(const char* name, glm::vec2 screen) {
        auto* rt = Rect(name, {0, 0}, {0, 0}, {40, 40}, &canvas->transform());
        // The anchor is the canvas's lower left corner and positions are in local units, so (100,
        // 650) pixels become (50, 325).
        rt->SetAnchoredPosition(screen / 2.0f);
        // The image is what the pointer hits; unlike in Picture, raycastTarget is left on.
        rt->gameObject()->AddComponent<engine::Image>();
        return rt->gameObject()->AddComponent<engine::Button>();
    }

    void Log(char area, glm::vec2 v) {
        auto r = [](float f) {
            // Rounding to three decimals lets the tests compare text: 0.70711 is logged as 0.707
            // and a float just off 0.8 as 0.8.
            float x = std::round(f * 1000.0f) / 1000.0f;
            return x == 0.0f ? 0.0f : x;  // no "-0"
        };
        log += fmt::format("{}({},{}) ", area, r(v.x), r(v.y));
    }
    // The mark comes after the frame's values, so a frame that published nothing leaves just "| ".
    // Tests call world.Step directly for frames that should not be marked.
    void Step() {
        world.Step();
        log += "| ";
    }

    // Both are built on the engine of the base class's world, which is constructed before these
    // members and destroyed after them.
    engine::InputSystem input{&world.engine()};
    engine::PointerInputBridge bridge{world.engine()};
    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;
    engine::RectTransform* leftArea = nullptr;
    engine::RectTransform* rightArea = nullptr;
    engine::Image* pad = nullptr;
    engine::Image* thumb = nullptr;
    engine::Button* leftButton = nullptr;
    engine::Button* rightButton = nullptr;
    NewJoystickController* joystick = nullptr;
    DragController* drag = nullptr;
    InputSystemController* controller = nullptr;
    // Destroyed before the world is, so the listeners that write to it must be gone by then.
    std::string log;
};
