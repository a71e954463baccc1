/*
 * Answers everything about the game's screens from one constant table: registering their
 * templates, listing and checking names, and building sample parameters. The table is fixed at
 * compile time and nothing here changes it, so the lookups work whether or not RegisterAll has
 * run. Each lookup is a plain scan, which suits a table this short.
 */
#include "screens/ScreenTemplatesTarnwick.h"

#include <algorithm>

#include "screens/AdBannerGUITarnwick.h"
#include "screens/AdOverlayGUITarnwick.h"
#include "screens/DemoGUI.h"
#include "screens/GamePlayGUITarnwick.h"
#include "screens/HomeGUITarnwick.h"
#include "screens/LoseGUITarnwick.h"
#include "screens/LuckySpinGUITarnwick.h"
#include "screens/MiniMapGUITarnwick.h"
#include "screens/PrizeGUITarnwick.h"
#include "screens/RateGUITarnwick.h"
#include "screens/RewardGUITarnwick.h"
#include "screens/SelectTeamGUITarnwick.h"
#include "screens/SettingGUITarnwick.h"
#include "screens/ShopGUITarnwick.h"
#include "screens/ShowRoleGUITarnwick.h"
#include "screens/SpinRewardGUITarnwick.h"
#include "screens/WinGUITarnwick.h"

namespace {
// One row of the table. The rows hold plain function pointers, so a screen's code runs only when
// RegisterAll or Sample calls it. Where a row casts RegisterTemplate, the cast picks the form that
// takes no arguments.
struct Entry {
    const char* name;
    void (*registerTemplate)();
    FerroExtension::GUI::BaseGUI::Params (*sample)();  // may be null: no parameters
};
// Sorted by name.
constexpr Entry kScreens[] = {
    {AdBannerGUITarnwick::kName, &AdBannerGUITarnwick::RegisterTemplate, &AdBannerGUITarnwick::Sample},
    {AdOverlayGUITarnwick::kName, &AdOverlayGUITarnwick::RegisterTemplate, &AdOverlayGUITarnwick::Sample},
    {FerroExtension::GUI::DemoGUI::kName, &FerroExtension::GUI::DemoGUI::RegisterTemplate, nullptr},
    {GamePlayGUITarnwick::kName, &GamePlayGUITarnwick::RegisterTemplate, &GamePlayGUITarnwick::Sample},
    {HomeGUITarnwick::kName, &HomeGUITarnwick::RegisterTemplate, &HomeGUITarnwick::Sample},
    {LoseGUITarnwick::kName, &LoseGUITarnwick::RegisterTemplate, &LoseGUITarnwick::Sample},
    {LuckySpinGUITarnwick::kName, &LuckySpinGUITarnwick::RegisterTemplate, &LuckySpinGUITarnwick::Sample},
    {MiniMapGUITarnwick::kName, &MiniMapGUITarnwick::RegisterTemplate, nullptr},
    {PrizeGUITarnwick::kName, &PrizeGUITarnwick::RegisterTemplate, &PrizeGUITarnwick::Sample},
    {RateGUITarnwick::kName, static_cast<void (*)()>(&RateGUITarnwick::RegisterTemplate), nullptr},
    {RewardGUITarnwick::kName, &RewardGUITarnwick::RegisterTemplate, &RewardGUITarnwick::Sample},
    {SelectTeamGUITarnwick::kName, &SelectTeamGUITarnwick::RegisterTemplate, &SelectTeamGUITarnwick::Sample},
    {SettingGUITarnwick::kName, static_cast<void (*)()>(&SettingGUITarnwick::RegisterTemplate), &SettingGUITarnwick::Sample},
    {ShopGUITarnwick::kName, &ShopGUITarnwick::RegisterTemplate, &ShopGUITarnwick::Sample},
    {ShowRoleGUITarnwick::kName, &ShowRoleGUITarnwick::RegisterTemplate, &ShowRoleGUITarnwick::Sample},
    {SpinRewardGUITarnwick::kName, &SpinRewardGUITarnwick::RegisterTemplate, &SpinRewardGUITarnwick::Sample},
    {WinGUITarnwick::kName, &WinGUITarnwick::RegisterTemplate, nullptr},
};
}  // namespace

void ScreenTemplatesTarnwick::RegisterAll() {
    for (const Entry& e : kScreens) e.registerTemplate();
}

// Returns the names in table order without sorting them, so a new row has to be put in its
// alphabetical place for the list to stay sorted.
std::vector<std::string> ScreenTemplatesTarnwick::Names() {
    std::vector<std::string> names;
    for (const Entry& e : kScreens) names.emplace_back(e.name);
    return names;
}

bool ScreenTemplatesTarnwick::Has(const std::string& name) {
    // name is a std::string, so == compares the characters, not the pointers. Case counts.
    return std::any_of(std::begin(kScreens), std::end(kScreens), [&](const Entry& e) { return name == e.name; });
}

// An unknown name and a screen without a sample both give an empty list; Has tells the two apart.
FerroExtension::GUI::BaseGUI::Params ScreenTemplatesTarnwick::Sample(const std::string& name) {
    for (const Entry& e : kScreens)
        if (name == e.name && e.sample) return e.sample();
    return {};
}
