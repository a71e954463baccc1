#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "tests/support/TestWorld.h"

// A 1280 x 720 screen with one canvas scaled 2x (reference 640 x 360) and an event system.
class UiTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        engine::Screen::SetResolution(1280, 720);
        auto* root = world.NewObject("Canvas");
        root->AddComponent<engine::RectTransform>();
        canvas = root->AddComponent<engine::Canvas>();
        auto* scaler = root->AddComponent<engine::CanvasScaler>();
        scaler->referenceResolution = {640, 360};
        events = world.NewObject("EventSystem")->AddComponent<engine::EventSystem>();
    }
    engine::RectTransform* Rect(const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                                glm::vec2 pos, glm::vec2 size, engine::Transform* parent = nullptr) {
        auto* go = world.NewObject(name, parent ? parent : &canvas->transform());
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }
    void Tap(glm::vec2 p, int finger = 0) {
        events->OnPointer(finger, engine::PointerPhase::Began, p);
        events->OnPointer(finger, engine::PointerPhase::Ended, p);
    }
    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;
};
