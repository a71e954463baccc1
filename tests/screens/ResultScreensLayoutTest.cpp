// The result screens' layouts on the narrowest, the reference and the widest
// screens the game supports: every group a person looks at or touches lies on
// the screen, no two of them overlap, and every label fits its longest text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/SkinDataTarnwick.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "screens/framework/GUIController.h"
#include "screens/LoseGUITarnwick.h"
#include "screens/RewardGUITarnwick.h"
#include "screens/SpinRewardItemTarnwick.h"
#include "screens/WinGUITarnwick.h"
#include "tests/support/TestWorld.h"

using FerroExtension::GUI::GUIController;

namespace {

// Corners in screen pixels. The comparisons are strict, so a box that ends at x = 100 and one that
// starts there do not overlap.
struct Box {
    float x0, y0, x1, y1;
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Screen pixels covered by a node and its active descendants.
Box BoundsOf(engine::Transform& t) {
    // Starts inside out, so the first rectangle found replaces all four values. If no rectangle
    // has an area it stays that way, and such a box overlaps nothing.
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    // The lambda receives itself as self, because one declared with auto cannot name itself in its
    // own initializer.
    auto add = [&b](engine::Transform& n, auto& self) -> void {
        // Returning here also skips everything below an inactive node.
        if (!n.gameObject()->activeInHierarchy()) return;
        if (auto* rt = n.gameObject()->GetComponent<engine::RectTransform>()) {
            const glm::vec4 r = rt->ScreenBounds();
            // ScreenBounds gives x, y, width and height, turned into corners here. Rectangles
            // without area are left out, or a bare layout node would stretch the box to wherever
            // it stands.
            if (r.z > 0 && r.w > 0) b = {std::min(b.x0, r.x), std::min(b.y0, r.y), std::max(b.x1, r.x + r.z),
                                         std::max(b.y1, r.y + r.w)};
        }
        for (engine::Transform* c : n.children()) self(*c, self);
    };
    add(t, add);
    return b;
}

class ResultScreensLayoutTest : public testing_support::WorldTest {
protected:
    // The templates are registered before the controller exists and gets its first frame, so they
    // are in place when a test shows a screen by name.
    void SetUp() override {
        WinGUITarnwick::RegisterTemplate();
        LoseGUITarnwick::RegisterTemplate();
        RewardGUITarnwick::RegisterTemplate();
        controller = world.NewObject("GUIController")->AddComponent<GUIController>();
        world.Step(1);
    }

    // Checks, at every supported screen size, that the named groups under
    // `parent` that are showing lie on the screen and apart, and that every
    // showing label of the screen fits its text.
    void CheckAtEverySize(const std::string& screen, const std::string& parent, const std::vector<std::string>& groups) {
        auto* gui = controller->GetGUI(screen);
        // The screen must have been shown before. A failed ASSERT leaves only this helper, and the
        // calling test carries on after it.
        ASSERT_NE(gui, nullptr);
        engine::Transform* root = parent.empty() ? &gui->transform() : gui->transform().Find(parent);
        ASSERT_NE(root, nullptr) << parent;
        const struct {
            int w, h;
        } sizes[] = {{1280, 720}, {1920, 1080}, {2340, 1080}, {1024, 768}};
        // The first two sizes share the 16:9 shape and differ in scale only; 2340 x 1080 is 19.5:9
        // and 1024 x 768 is 4:3.
        for (const auto& s : sizes) {
            SCOPED_TRACE(screen + " at " + std::to_string(s.w) + "x" + std::to_string(s.h));
            engine::Screen::SetResolution(s.w, s.h);
            // No frame passes inside this loop, so the layouts are brought up to date by hand
            // before anything is measured.
            engine::Canvas::UpdateAllLayouts();
            std::vector<std::pair<std::string, Box>> shown;
            for (const std::string& name : groups) {
                engine::Transform* g = root->Find(name);
                // A group has to exist even when it is hidden, so a renamed node fails here and is
                // not skipped as not showing.
                ASSERT_NE(g, nullptr) << name;
                if (!g->gameObject()->activeInHierarchy()) continue;
                const Box b = BoundsOf(*g);
                EXPECT_GE(b.x0, -0.5f) << name;
                EXPECT_GE(b.y0, -0.5f) << name;
                EXPECT_LE(b.x1, s.w + 0.5f) << name;
                EXPECT_LE(b.y1, s.h + 0.5f) << name;
                // Comparing with the groups already accepted tests each pair once.
                for (const auto& [other, ob] : shown) EXPECT_FALSE(b.Overlaps(ob)) << name << " overlaps " << other;
                shown.emplace_back(name, b);
            }
            // Goes through the whole screen, so labels outside the named groups are measured too.
            for (engine::Text* text : gui->gameObject()->GetComponentsInChildren<engine::Text>()) {
                if (!text->text().empty())
                    EXPECT_LE(text->preferredWidth(), text->rectTransform()->rect().width)
                        << "\"" << text->text() << "\" in " << text->gameObject()->name();
            }
        }
    }

    GUIController* controller = nullptr;
};

TEST_F(ResultScreensLayoutTest, WinScreenWithTheRewardPanelAndTheLargestAmounts) {
    // At the highest multiplier, 6, this amount would pay 599994, one digit more than the five
    // collected.
    controller->ShowGUI(WinGUITarnwick::kName, WinGUITarnwick::Args{99999}.Write());
    auto* win = dynamic_cast<WinGUITarnwick*>(controller->GetGUI(WinGUITarnwick::kName));
    ASSERT_NE(win, nullptr);
    win->ActiveSkinRewardGroup(true, nullptr);
    // The wait covers the collect group's delay and its growth plus a margin, since a group still
    // growing would measure too small.
    world.Advance(WinGUITarnwick::kCollectDelay + WinGUITarnwick::kCollectGrow + 0.2);
    ASSERT_TRUE(win->skinRewardGroup->gameObject()->activeInHierarchy());
    win->rewardPercent->SetText("100%");
    // Each band's label sits inside its band with room to spare on both sides.
    engine::Transform* bar = win->transform().Find("Content/MultiplierBar");
    ASSERT_NE(bar, nullptr);
    int bands = 0;
    for (engine::Transform* band : bar->children()) {
        // The bar has room for children that are not bands, so the count below makes sure that
        // this filter did not pass over the ones meant.
        if (band->gameObject()->name() != "Band") continue;
        ++bands;
        auto* label = band->Find("Label")->gameObject()->GetComponent<engine::Text>();
        const float width = band->gameObject()->GetComponent<engine::RectTransform>()->rect().width;
        // A quarter of the width stays free: in a band 80 wide the label may take 60, which leaves
        // 10 on either side when it is centred.
        EXPECT_LE(label->preferredWidth(), 0.75f * width) << "\"" << label->text() << "\" in a band " << width << " wide";
    }
    EXPECT_EQ(bands, 5);
    // An empty parent makes the paths start at the screen itself, which is needed because CoinBar
    // lies outside Content.
    CheckAtEverySize(WinGUITarnwick::kName, "",
                     {"Content/Title", "Content/MultiplierBar", "Content/MultiplyButton", "Content/CollectGroup",
                      "Content/SkinReward", "CoinBar"});
}

TEST_F(ResultScreensLayoutTest, LoseScreenGroupsStayApartEvenAllShownAtOnce) {
    controller->ShowGUI(LoseGUITarnwick::kName, LoseGUITarnwick::Args{true}.Write());
    world.Advance(0.6);
    auto* lose = dynamic_cast<LoseGUITarnwick*>(controller->GetGUI(LoseGUITarnwick::kName));
    ASSERT_NE(lose, nullptr);
    // Mid-way between the offer and the given-up layout all three are partly up: full size here.
    for (engine::Transform* g : {lose->reviveButtonParent, lose->homeButtonParent, lose->noThanksButtonParent})
        g->SetLocalScale({1, 1, 1});
    // The check only updates layouts and advances no time, so no animation can change the scales
    // set above while it runs.
    CheckAtEverySize(LoseGUITarnwick::kName, "Content", {"Title", "ReviveGroup", "HomeGroup", "NoThanksGroup"});
    controller->HideGUI(LoseGUITarnwick::kName);
}

TEST_F(ResultScreensLayoutTest, RewardScreenInItsOfferAndItsClaim) {
    auto skin = std::make_shared<SkinDataTarnwick>();
    skin->ID = "s15";
    skin->Avatar = "icon_s15";
    for (bool claim : {false, true}) {
        // The flag is static and shared by the whole program, so it is set for each pass before
        // the screen is shown.
        SpinRewardItemTarnwick::IsSpinReward = claim;
        RewardGUITarnwick::Args args;
        args.item = skin;
        args.mustUnlock = !claim;
        controller->ShowGUI(RewardGUITarnwick::kName, args.Write());
        world.Advance(0.5);
        // One list serves both passes: the groups that the current state hides are skipped by the
        // check.
        CheckAtEverySize(RewardGUITarnwick::kName, "Card",
                         {"Title", "RewardIcon", "CoinGroup", "RewardText", "GetItButton", "LoseItButton",
                          "ClaimButton"});
        controller->HideGUI(RewardGUITarnwick::kName);
        world.Advance(0.5);
    }
}

}  // namespace
