/*
 * Puts a ShowScreenTarnwick component into a headless game world, steps it until it reports its
 * screen as shown, then checks the outcome from two sides. One test looks at the live state: which
 * screens are active and what the camera follows. The other has the stage write a layout file,
 * reads it back and compares it with widgets collected from the live tree. Both depend on
 * GUIController's list of screens, and anything about the open screen may only be asked once
 * shown() is true.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/ShowScreenTarnwick.h"
#include "characters/CharacterModelTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Screen.h"
#include "game/vocabulary/GUINamesTarnwick.h"
#include "input/CameraControllerTarnwick.h"
#include "screens/framework/GUIController.h"
#include "screens/ShowRoleGUITarnwick.h"
#include "tests/gameplay/GameWorldFixture.h"
#include "tests/support/ScreenLayoutCheck.h"

namespace {

using FerroExtension::GUI::GUIController;
using testing_support::ScreenLayoutCheck;

// --show-screen's stage on the main scene, headless: the level in play
// behind the named screen, nothing else open.
class ShowScreenStageTest : public gameplay_test::GameWorldTest {
protected:
    // The name goes in after AddComponent has returned, so nothing the component does while it is
    // being added can see it. The tests step the world afterwards to let the stage act.
    ShowScreenTarnwick* Stage(const std::string& name) {
        auto* s = world.NewObject("ShowScreen")->AddComponent<ShowScreenTarnwick>();
        s->screenName = name;
        return s;
    }
    // Being listed is not enough: the handle must still point to a screen and its object must be
    // active together with its parents. A listed but inactive screen counts as closed.
    static bool IsOpen(const std::string& name) {
        auto it = GUIController::Ins()->listGuis.find(name);
        return it != GUIController::Ins()->listGuis.end() && it->second.Get() &&
               it->second.Get()->gameObject()->activeInHierarchy();
    }
};

TEST_F(ShowScreenStageTest, TheScreenOpensAloneOverAGameInPlaySeenInFirstPerson) {
    // As at the game's start: the stage is there before the level's map comes in.
    Game()->LoadLevel();
    ShowScreenTarnwick* stage = Stage(ShowRoleGUITarnwick::kName);
    // The wait is bounded, so a stage that never opens its screen fails here instead of hanging
    // the run.
    ASSERT_TRUE(StepUntil([&] { return stage->shown(); }, 60));
    world.Advance(1.2);  // the camera's blend into the player's view
    EXPECT_TRUE(Game()->IsPlaying);
    EXPECT_TRUE(IsOpen(ShowRoleGUITarnwick::kName));
    for (const auto& [name, handle] : GUIController::Ins()->listGuis)
        if (name != ShowRoleGUITarnwick::kName) EXPECT_FALSE(IsOpen(name)) << name << " is open too";
    // A game started in the frame its map came in would leave the camera on the map's overview.
    auto* rig = CameraControllerTarnwick::Ins();
    // These three are assertions that stop the test, because the comparison below goes through
    // each of the pointers.
    ASSERT_NE(rig, nullptr);
    ASSERT_NE(rig->currentCamera.Get(), nullptr);
    ASSERT_NE(Player()->currentArmModel, nullptr);
    EXPECT_EQ(rig->currentCamera.Get()->follow(), Player()->currentArmModel->FpsCFT());
}

TEST_F(ShowScreenStageTest, TheLayoutFileListsTheOpenScreensWidgetsOrSaysWhyNot) {
    engine::Screen::SetResolution(1280, 720);
    ShowScreenTarnwick* stage = Stage(ShowRoleGUITarnwick::kName);
    const auto file = std::filesystem::path(testing::TempDir()) / "show_role.layout.json";
    std::string why;
    // Asked too early, the stage must refuse and put its reason in why, which the next line reads.
    EXPECT_FALSE(stage->WriteLayout(file.string(), why)) << "nothing open yet";
    EXPECT_NE(why.find("is not open"), std::string::npos) << why;
    ASSERT_TRUE(StepUntil([&] { return stage->shown(); }, 60));
    world.Advance(0.6);
    ASSERT_TRUE(stage->WriteLayout(file.string(), why)) << why;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<ScreenLayoutCheck::Widget> widgets;
    glm::vec2 size;
    float unit = 0;
    ASSERT_TRUE(ScreenLayoutCheck::FromJson(text.str(), widgets, size, unit, why)) << why;
    EXPECT_EQ(size, glm::vec2(1280, 720));
    // The unit is the screen height over 1080: 720 / 1080 is about 0.667.
    EXPECT_NEAR(unit, 720.0f / 1080.0f, 1e-3f);
    // The same widgets, in the same places, as the live tree's.
    auto* screen = GUIController::Ins()->GetGUI(ShowRoleGUITarnwick::kName);
    const auto live = ScreenLayoutCheck::Collect(*screen->gameObject());
    // The loop indexes both lists with the same i, so a difference in length has to end the test
    // here.
    ASSERT_EQ(widgets.size(), live.size());
    for (std::size_t i = 0; i < live.size(); ++i) {
        SCOPED_TRACE(live[i].path);
        EXPECT_EQ(widgets[i].path, live[i].path);
        EXPECT_EQ(widgets[i].kind, live[i].kind);
        EXPECT_EQ(widgets[i].text, live[i].text);
        EXPECT_EQ(widgets[i].hasGlyphs, live[i].hasGlyphs);
        for (int k = 0; k < 4; ++k) {
            // The file's numbers went through text, so they are compared within 0.01 and not
            // exactly.
            EXPECT_NEAR(widgets[i].rect[k], live[i].rect[k], 0.01f);
            EXPECT_NEAR(widgets[i].glyphs[k], live[i].glyphs[k], 0.01f);
        }
    }
    // The loop above would also pass on two empty lists. Asking for one known widget, with text
    // and glyphs, rules that out.
    bool name = false;
    for (const auto& w : widgets) name |= w.path == "ShowRoleGUI/Banner/RoleName" && !w.text.empty() && w.hasGlyphs;
    EXPECT_TRUE(name) << "the role's name is listed with its glyphs";
}

}  // namespace
