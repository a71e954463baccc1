/*
 * Checks how the folder for stored progress is chosen, at two levels. The first test feeds Choose
 * a table of plain inputs, which fixes the order of preference, the notes and the error without
 * touching the machine. The second sets real environment variables through ScopedEnv and hands the
 * result of FromProcess to Choose, so the live values are seen to reach the same rules. The last
 * asks PasswdHome alone about a uid that must have no account.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/DataFolderTarnwick.h"

namespace {

using Inputs = DataFolderTarnwick::Inputs;
constexpr auto unset = std::nullopt;

// The inputs stand in order of preference: given folder, XDG_DATA_HOME, HOME, password home. A
// given folder is used as it is, even a relative one; "/xdg" becomes "/xdg/tarnwick", and a home
// "/pw" becomes "/pw/.local/share/tarnwick".
struct Case {
    const char* label;
    Inputs in;
    std::string folder;              // empty: no folder, an error instead
    std::vector<std::string> notes;
};

TEST(DataFolderTarnwickTest, FollowsTheXdgRulesAndFallsBackToThePasswordDatabase) {
    // A relative variable leaves a note; an empty or unset one is passed over silently, as is a
    // relative password home.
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

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied before the change, because setenv and unsetenv may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    // No value means the variable was unset, so the destructor unsets it again; one that was set
    // but empty gets its empty string back.
    std::optional<std::string> old_;
};

struct ProcessCase {
    const char* xdg;   // null: unset
    const char* home;  // null: unset
    std::string folder;
};

// The process's own environment and password entry reach the rules.
TEST(DataFolderTarnwickTest, ReadsTheEnvironmentAndThePasswordEntryOfThisProcess) {
    const passwd* me = ::getpwuid(::getuid());
    // The rows without a usable HOME expect a path under this home, and a relative one would be
    // refused.
    if (!me || !me->pw_dir || me->pw_dir[0] != '/')
        GTEST_SKIP() << "this user has no absolute home in the password database";
    // Copied because a later getpwuid call may overwrite the entry behind the pointer.
    const std::string pw = me->pw_dir;
    const ProcessCase cases[] = {
        {"/xdg", "/home/u", "/xdg/tarnwick"},
        {"/xdg", nullptr, "/xdg/tarnwick"},
        {"rel", "/home/u", "/home/u/.local/share/tarnwick"},
        {"", "/home/u", "/home/u/.local/share/tarnwick"},
        {nullptr, "/home/u", "/home/u/.local/share/tarnwick"},
        {"rel", nullptr, pw + "/.local/share/tarnwick"},
        {"", nullptr, pw + "/.local/share/tarnwick"},
        {nullptr, nullptr, pw + "/.local/share/tarnwick"},
        {nullptr, "", pw + "/.local/share/tarnwick"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdg ? c.xdg : "(unset)") +
                     " HOME=" + (c.home ? c.home : "(unset)"));
        // Both are restored at the end of each pass, so no row sees the values of the one before.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
        EXPECT_EQ(DataFolderTarnwick::Choose(DataFolderTarnwick::FromProcess("")).folder, c.folder);
    }
}

TEST(DataFolderTarnwickTest, AUidWithoutAPasswordEntryHasNoHome) {
    EXPECT_EQ(DataFolderTarnwick::PasswdHome(3999999999u), std::nullopt);
}

}  // namespace
