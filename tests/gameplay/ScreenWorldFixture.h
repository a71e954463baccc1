#pragma once
// The game world with a screen on it: opening screens by name, finding their
// parts by object name, pressing buttons at their centre through the event
// system (as a finger would), and checking that nothing overlaps or leaves the
// screen at the sizes the game supports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "screens/framework/GUIController.h"
#include "screens/framework/RewardedAdTarnwick.h"
#include "tests/gameplay/GameWorldFixture.h"

namespace gameplay_test {

// An ad service that holds each rewarded-ad request until the test answers it.
struct HeldAdService {
    std::vector<std::string> placements;
    std::vector<RewardedAdTarnwick::Result> pending;
    void Install() {
        FerroExtension::GUI::GUIController::Ins()->rewardedAds = [this](const std::string& placement, RewardedAdTarnwick::Result result) {
            placements.push_back(placement);
            pending.push_back(std::move(result));
        };
    }
    // Answers the oldest request.
    void Answer(bool watched) {
        ASSERT_FALSE(pending.empty()) << "no ad is showing";
        auto result = std::move(pending.front());
        pending.erase(pending.begin());
        result(watched);
    }
};

class ScreenWorldTest : public GameWorldTest {
protected:
    HeldAdService ads;  // installed by the tests that need an ad service; none otherwise

    void TearDown() override {
        if (auto* gui = FerroExtension::GUI::GUIController::Ins()) gui->rewardedAds = nullptr;
        GameWorldTest::TearDown();
    }

    struct Size {
        int width, height;
    };
    static constexpr Size kScreenSizes[] = {{1280, 720}, {1920, 1080}, {2340, 1080}, {1024, 768}};

    void SetUp() override {
        engine::Screen::SetResolution(1920, 1080);
        GameWorldTest::SetUp();
    }

    static FerroExtension::GUI::GUIController* Screens() { return FerroExtension::GUI::GUIController::Ins(); }

    // Shows the screen and lets its slide settle; null when it has no template.
    FerroExtension::GUI::BaseGUI* ShowSettled(const std::string& name) {
        Screens()->ShowGUI(name);
        world.Advance(1.0);
        return Screens()->GetGUI(name);
    }

    // The first object named `name` under root (depth first, inactive ones too); null if none.
    static engine::GameObject* FindNamed(engine::Transform& root, const std::string& name) {
        for (engine::Transform* child : root.children()) {
            if (child->gameObject()->name() == name) return child->gameObject();
            if (engine::GameObject* found = FindNamed(*child, name)) return found;
        }
        return nullptr;
    }
    static engine::GameObject* Part(FerroExtension::GUI::BaseGUI& gui, const std::string& name) {
        return FindNamed(gui.transform(), name);
    }
    static bool Shown(FerroExtension::GUI::BaseGUI& gui, const std::string& name) {
        engine::GameObject* go = Part(gui, name);
        return go && go->activeInHierarchy();
    }

    static engine::EventSystem* Events() {
        engine::GameObject* go = engine::GameObject::Find("EventSystem");
        return go ? go->GetComponent<engine::EventSystem>() : nullptr;
    }

    // Presses the named part at its centre `times` times within this frame
    // (down and up each time); false when it is missing or not shown.
    bool Press(FerroExtension::GUI::BaseGUI& gui, const std::string& name, int times = 1) {
        engine::GameObject* go = Part(gui, name);
        if (!go || !go->activeInHierarchy() || !Events()) return false;
        engine::Canvas::UpdateAllLayouts();
        const glm::vec4 b = go->GetComponent<engine::RectTransform>()->ScreenBounds();
        const glm::vec2 centre(b.x + b.z / 2, b.y + b.w / 2);
        for (int i = 0; i < times; ++i) {
            Events()->OnPointer(0, engine::PointerPhase::Began, centre);
            Events()->OnPointer(0, engine::PointerPhase::Ended, centre);
        }
        return true;
    }

    static bool IsAncestor(const engine::Transform& a, const engine::Transform& b) {
        for (const engine::Transform* t = b.parent(); t; t = t->parent())
            if (t == &a) return true;
        return false;
    }

    // Every shown graphic of the screen lies on the screen, no two overlap
    // unless one holds the other, and every label's text fits its width.
    // Graphics on objects named in `layers` (a backdrop, a glow under a
    // grid) are exempt from the overlap rule.
    void ExpectLaidOut(FerroExtension::GUI::BaseGUI& gui, const std::vector<std::string>& layers) {
        for (const Size size : kScreenSizes) {
            SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
            engine::Screen::SetResolution(size.width, size.height);
            engine::Canvas::UpdateAllLayouts();
            std::vector<engine::Graphic*> shown;
            for (engine::Graphic* g : gui.gameObject()->GetComponentsInChildren<engine::Graphic>())
                if (g->gameObject()->activeInHierarchy() && g->enabled()) shown.push_back(g);
            ASSERT_FALSE(shown.empty());
            const float scale = gui.MainCanvas() ? gui.MainCanvas()->scaleFactor() : 1.0f;
            for (engine::Graphic* g : shown) {
                const glm::vec4 b = g->rectTransform()->ScreenBounds();
                const std::string& name = g->gameObject()->name();
                EXPECT_GE(b.x, -0.5f) << name;
                EXPECT_GE(b.y, -0.5f) << name;
                EXPECT_LE(b.x + b.z, size.width + 0.5f) << name;
                EXPECT_LE(b.y + b.w, size.height + 0.5f) << name;
                if (auto* text = dynamic_cast<engine::Text*>(g)) {
                    EXPECT_LE(text->preferredWidth() * scale, b.z + 0.5f) << name << " \"" << text->text() << "\"";
                }
            }
            auto exempt = [&](const engine::Graphic* g) {
                for (const std::string& layer : layers)
                    if (g->gameObject()->name() == layer) return true;
                return false;
            };
            for (std::size_t i = 0; i < shown.size(); ++i)
                for (std::size_t j = i + 1; j < shown.size(); ++j) {
                    engine::Graphic *a = shown[i], *b = shown[j];
                    if (exempt(a) || exempt(b) || IsAncestor(a->transform(), b->transform()) ||
                        IsAncestor(b->transform(), a->transform()) || &a->transform() == &b->transform())
                        continue;
                    const glm::vec4 p = a->rectTransform()->ScreenBounds(), q = b->rectTransform()->ScreenBounds();
                    const bool apart = p.x + p.z <= q.x + 0.5f || q.x + q.z <= p.x + 0.5f || p.y + p.w <= q.y + 0.5f ||
                                       q.y + q.w <= p.y + 0.5f;
                    EXPECT_TRUE(apart) << a->gameObject()->name() << " overlaps " << b->gameObject()->name();
                }
        }
        engine::Screen::SetResolution(1920, 1080);
        engine::Canvas::UpdateAllLayouts();
    }
};

}  // namespace gameplay_test
