#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/DataFolderTarnwick.h"

namespace {

using Inputs = DataFolderTarnwick::Inputs;
constexpr auto unset = std::nullopt;

struct Case {
    const char* label;
    Inputs in;
    std::string folder;              // empty: no folder, an error instead
    std::vector<std::string> notes;
};

TEST(DataFolderTarnwickTest, FollowsTheXdgRulesAndFallsBackToThePasswordDatabase) {
    const std::string xdgIgnored = "XDG_DATA_HOME is not an absolute path (\"rel/data\"): ignored";
    const std::string homeIgnored = "HOME is not an absolute path (\"relhome\"): ignored";
    const Case cases[] = {
        {"given folder wins", {"mine", "/xdg", "/home/u", "/pw"}, "mine", {}},
        {"absolute XDG", {"", "/xdg", "/home/u", "/pw"}, "/xdg/tarnwick", {}},
        {"absolute XDG, no home anywhere", {"", "/xdg", unset, unset}, "/xdg/tarnwick", {}},
        {"relative XDG, HOME set", {"", "rel/data", "/home/u", "/pw"}, "/home/u/.local/share/tarnwick", {xdgIgnored}},
        {"empty XDG, HOME set", {"", "", "/home/u", "/pw"}, "/home/u/.local/share/tarnwick", {}},
        {"unset XDG, HOME set", {"", unset, "/home/u", "/pw"}, "/home/u/.local/share/tarnwick", {}},
        {"absolute XDG, HOME unset", {"", "/xdg", unset, "/pw"}, "/xdg/tarnwick", {}},
        {"relative XDG, HOME unset", {"", "rel/data", unset, "/pw"}, "/pw/.local/share/tarnwick", {xdgIgnored}},
        {"empty XDG, HOME unset", {"", "", unset, "/pw"}, "/pw/.local/share/tarnwick", {}},
        {"unset XDG, HOME unset", {"", unset, unset, "/pw"}, "/pw/.local/share/tarnwick", {}},
        {"empty HOME", {"", unset, "", "/pw"}, "/pw/.local/share/tarnwick", {}},
        {"relative HOME", {"", unset, "relhome", "/pw"}, "/pw/.local/share/tarnwick", {homeIgnored}},
        {"no home anywhere", {"", unset, unset, unset}, "", {}},
        {"relative XDG, no home anywhere", {"", "rel/data", unset, unset}, "", {xdgIgnored}},
        {"empty HOME, no passwd entry", {"", "", "", unset}, "", {}},
        {"relative passwd home", {"", unset, unset, "pw"}, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto choice = DataFolderTarnwick::Choose(c.in);
        EXPECT_EQ(choice.folder, c.folder);
        EXPECT_EQ(choice.notes, c.notes);
        if (c.folder.empty())
            EXPECT_NE(choice.error.find("no folder for the stored progress"), std::string::npos) << choice.error;
        else
            EXPECT_EQ(choice.error, "");
    }
}

TEST(DataFolderTarnwickTest, AUidWithoutAPasswordEntryHasNoHome) {
    EXPECT_EQ(DataFolderTarnwick::PasswdHome(3999999999u), std::nullopt);
}

}  // namespace
