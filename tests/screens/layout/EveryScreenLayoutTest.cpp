#include <gtest/gtest.h>

#include <string>

#include "data/TextsTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Screen.h"
#include "screens/framework/GUIController.h"
#include "screens/ScreenTemplatesTarnwick.h"
#include "tests/gameplay/GameWorldFixture.h"
#include "tests/support/ScreenLayoutCheck.h"

namespace {

using FerroExtension::GUI::GUIController;
using testing_support::ScreenLayoutCheck;

// Each language gets a world of its own: screens are made on first use, in the language of the moment.
class EveryScreenLayoutTest : public gameplay_test::GameWorldTest,
                              public testing::WithParamInterface<LanguageTarnwick> {};

// Every shipped screen, opened with its sample parameters over the main scene
// with the first level loaded and settled, keeps the layout rules on the
// phone and desktop shapes the game supports, in both languages (English
// texts are longer: they wrap or shrink inside their rectangles). In English
// no text shown holds a Chinese character, so a text added without its
// English entry fails here. New screens join through ScreenTemplatesTarnwick::Names().
TEST_P(EveryScreenLayoutTest, NoScreenOverlapsOrLeavesTheScreenAtAnySupportedShape) {
    struct Shape {
        int width, height;
    };
    const Shape shapes[] = {{1280, 720}, {1920, 1080}, {2340, 1080}, {1024, 768}};
    TextsTarnwick::SetLanguage(GetParam());
    GUIController* gui = GUIController::Ins();
    ASSERT_NE(gui, nullptr);
    for (const Shape& shape : shapes) {
        engine::Screen::SetResolution(shape.width, shape.height);
        for (const std::string& name : ScreenTemplatesTarnwick::Names()) {
            SCOPED_TRACE(name + " at " + std::to_string(shape.width) + "x" + std::to_string(shape.height));
            gui->HideAllGUI();
            const auto sample = ScreenTemplatesTarnwick::Sample(name);
            if (sample.empty()) gui->ShowGUI(name);
            else gui->ShowGUI(name, sample);
            world.Advance(0.8);  // opening slides settle
            FerroExtension::GUI::BaseGUI* screen = gui->GetGUI(name);
            ASSERT_NE(screen, nullptr);
            if (!screen->gameObject()->activeInHierarchy()) {
                ADD_FAILURE() << "the screen closed itself before it settled";
                continue;
            }
            const auto problems = ScreenLayoutCheck::Check(*screen->gameObject());
            EXPECT_TRUE(problems.empty()) << ScreenLayoutCheck::Describe(problems);
            if (GetParam() != LanguageTarnwick::English) continue;
            for (const auto& w : ScreenLayoutCheck::Collect(*screen->gameObject()))
                if (w.kind == ScreenLayoutCheck::Kind::Text && w.alpha > 0 && TextsTarnwick::HasChinese(w.text))
                    ADD_FAILURE() << w.path << " shows \"" << w.text << "\" in English";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, EveryScreenLayoutTest,
                         testing::Values(LanguageTarnwick::Chinese, LanguageTarnwick::English),
                         [](const testing::TestParamInfo<LanguageTarnwick>& info) {
                             return std::string(TextsTarnwick::Code(info.param));
                         });

}  // namespace
