/*
 * Checks that the language button on the settings screen changes the texts of screens that already
 * exist, stores the choice, and can bring the Chinese texts back unchanged. The Chinese texts
 * shown are gathered screen by screen before the switch, while it is on English, and after
 * switching back. The first gathering also creates the screens in Chinese, so the later ones test
 * the change of existing texts and not the making of new ones.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "data/TextsTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "screens/LanguageSwitchTarnwick.h"
#include "screens/ScreenTemplatesTarnwick.h"
#include "screens/SettingGUITarnwick.h"
#include "screens/framework/GUIController.h"
#include "tests/gameplay/GameWorldFixture.h"
#include "tests/support/ScreenLayoutCheck.h"

namespace {

using FerroExtension::GUI::GUIController;
using testing_support::ScreenLayoutCheck;

class LanguageSwitchTest : public gameplay_test::GameWorldTest {
protected:
    // Every screen opened once with its sample: the shown texts holding Chinese, by screen.
    std::map<std::string, std::set<std::string>> ChineseShown() {
        std::map<std::string, std::set<std::string>> shown;
        GUIController* gui = GUIController::Ins();
        for (const std::string& name : ScreenTemplatesTarnwick::Names()) {
            gui->HideAllGUI();
            const auto sample = ScreenTemplatesTarnwick::Sample(name);
            if (sample.empty()) gui->ShowGUI(name);
            else gui->ShowGUI(name, sample);
            // Gives the opening motion time to settle, since texts with zero alpha are left out
            // below.
            world.Advance(0.8);
            // Creates an entry even for a screen without Chinese, so the maps being compared also
            // list the same screens.
            auto& texts = shown[name];
            for (const auto& w : ScreenLayoutCheck::Collect(*gui->GetGUI(name)->gameObject()))
                if (w.kind == ScreenLayoutCheck::Kind::Text && w.alpha > 0 && TextsTarnwick::HasChinese(w.text))
                    texts.insert(w.text);
        }
        return shown;
    }
    SettingGUITarnwick* OpenSettings() {
        GUIController* gui = GUIController::Ins();
        gui->HideAllGUI();
        gui->ShowGUI(SettingGUITarnwick::kName, SettingGUITarnwick::Sample());
        world.Advance(0.8);
        return dynamic_cast<SettingGUITarnwick*>(gui->GetGUI(SettingGUITarnwick::kName));
    }
    // A missing label gives a readable mismatch in the test output instead of a null access.
    static std::string Caption(engine::Text* t) { return t ? t->text() : std::string("(none)"); }
};

// The settings screen's switch turns every screen already made to English at once (stored for the next
// start), and back to exactly the Chinese texts they showed before.
TEST_F(LanguageSwitchTest, TheSwitchTurnsEveryMadeScreenToEnglishAndBackToTheSameChinese) {
    engine::Screen::SetResolution(1280, 720);
    const auto before = ChineseShown();
    // If the settings screen showed no Chinese to begin with, finding none after the switch would
    // prove nothing.
    ASSERT_FALSE(before.at(SettingGUITarnwick::kName).empty());

    SettingGUITarnwick* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(settings->languageSwitch, nullptr);
    EXPECT_EQ(Caption(settings->languageSwitch->caption), "语言：中文");
    // No frame is stepped between this press and the checks on the open screen, so the new texts
    // must be in place when the handler returns.
    settings->languageSwitch->button->onClick.Invoke();
    EXPECT_EQ(TextsTarnwick::Language(), LanguageTarnwick::English);
    EXPECT_EQ(engine::PlayerPrefs::GetString(TextsTarnwick::kStoreKey), "en");
    EXPECT_EQ(TextsTarnwick::StoredLanguage(), LanguageTarnwick::English);
    // The open screen itself, at once: its title, its switches and the button's own caption.
    EXPECT_EQ(Caption(settings->settingText), "Settings");
    EXPECT_EQ(Caption(settings->languageSwitch->caption), "Language: English");
    // Unlike ChineseShown, this does not filter by alpha, so texts that are present but fully
    // transparent must be translated too.
    for (const auto& w : ScreenLayoutCheck::Collect(*settings->gameObject()))
        if (w.kind == ScreenLayoutCheck::Kind::Text)
            EXPECT_FALSE(TextsTarnwick::HasChinese(w.text)) << w.path << " still shows " << w.text;

    for (const auto& [name, texts] : ChineseShown()) EXPECT_TRUE(texts.empty()) << name << " shows Chinese in English";

    // Gathering the texts hid the settings screen and went through the others, so it is opened
    // again before the second press.
    OpenSettings()->languageSwitch->button->onClick.Invoke();
    EXPECT_EQ(TextsTarnwick::Language(), LanguageTarnwick::Chinese);
    EXPECT_EQ(engine::PlayerPrefs::GetString(TextsTarnwick::kStoreKey), "zh");
    // Compares whole maps, so a text that is lost, added or worded differently on one screen is
    // enough to fail.
    EXPECT_EQ(ChineseShown(), before);
}

}  // namespace
