// The layers hold in the sources, not only in the build: every project include
// of every .h and .cpp under the folders of include_rules.txt (its header says
// the format) must be one its folder may make. A back arrow (a lower layer
// including a higher one) fails with the file, the line and the rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A line of blanks gives an empty string. The carriage return is in the set so that files with
// Windows line ends read the same.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    const auto e = s.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// True only for paths below the folder, not for the folder itself. The slash check keeps
// "topper/A.h" out of "top", and the length check makes the index valid.
bool Within(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

// The table: for each folder, the folders it may include and the prefixes of
// `prefix*` names, with `+folder` already expanded.
struct Rules {
    struct Rule {
        std::set<std::string> folders;
        std::vector<std::string> prefixes;
        std::string text;  // as written, for messages
    };
    std::map<std::string, Rule> byFolder;
    // Parsing goes on after a mistake, so one run reports every bad line.
    std::vector<std::string> errors;

    // Reads the table from top to bottom. A + name may only refer to a rule above it, and that
    // rule is stored already expanded, so copying it once is enough: "mid: +low" gives {low}, and
    // "top: +mid" then gives {mid, low}. This also makes circular references impossible.
    static Rules Parse(const std::string& table) {
        Rules r;
        std::istringstream in(table);
        std::string line;
        int n = 0;
        while (std::getline(in, line)) {
            // Blank and comment lines are counted too, so the number in a message matches the
            // file.
            ++n;
            line = Trim(line.substr(0, line.find('#')));
            if (line.empty()) continue;
            const auto colon = line.find(':');
            if (colon == std::string::npos) {
                r.errors.push_back("line " + std::to_string(n) + ": no ':' after the folder");
                continue;
            }
            const std::string folder = Trim(line.substr(0, colon));
            Rule rule;
            rule.text = line;
            std::istringstream names(line.substr(colon + 1));
            for (std::string name; names >> name;) {
                // Names read from the stream are never empty, so looking at the last and first
                // characters is valid.
                if (name.back() == '*') {
                    rule.prefixes.push_back(name.substr(0, name.size() - 1));
                } else if (name.front() == '+') {
                    const std::string ref = name.substr(1);
                    const auto it = r.byFolder.find(ref);
                    if (it == r.byFolder.end()) {
                        r.errors.push_back("line " + std::to_string(n) + ": " + name + " names a folder not defined above");
                        continue;
                    }
                    rule.folders.insert(ref);
                    rule.folders.insert(it->second.folders.begin(), it->second.folders.end());
                    rule.prefixes.insert(rule.prefixes.end(), it->second.prefixes.begin(), it->second.prefixes.end());
                } else {
                    rule.folders.insert(name);
                }
            }
            // An existing entry is not replaced: the first rule for a folder stays and the repeat
            // is reported.
            if (!r.byFolder.emplace(folder, std::move(rule)).second)
                r.errors.push_back("line " + std::to_string(n) + ": " + folder + " has a rule already");
        }
        return r;
    }

    // The longest ruled folder holding `path` (relative to the root), or empty.
    std::string FolderOf(const std::string& path) const {
        std::string best;
        // For "top/inner/D.cpp" both "top" and "top/inner" match, and the longer one wins.
        for (const auto& [folder, rule] : byFolder)
            if (Within(path, folder) && folder.size() > best.size()) best = folder;
        return best;
    }

    // The folder in from must have a rule, or the lookup throws. A folder may include itself
    // without saying so. A prefix is compared as plain text, so "engine*" covers "engine/core" and
    // anything else that starts with those letters.
    bool Allows(const std::string& from, const std::string& to) const {
        if (from == to) return true;
        const Rule& rule = byFolder.at(from);
        if (rule.folders.count(to)) return true;
        return std::any_of(rule.prefixes.begin(), rule.prefixes.end(),
                           [&](const std::string& p) { return to.compare(0, p.size(), p) == 0; });
    }
};

// Every include of the project's own headers that breaks a rule, as
// "file:line: ..." lines. `root` is the source tree.
std::vector<std::string> Check(const fs::path& root, const Rules& rules) {
    std::vector<std::string> broken;
    std::set<std::string> tops;  // first components of the ruled folders: includes starting so are ours
    for (const auto& [folder, rule] : rules.byFolder) tops.insert(folder.substr(0, folder.find('/')));
    for (const std::string& top : tops) {
        // A ruled folder may be absent from the tree, and the directory iterator would throw on
        // it.
        if (!fs::is_directory(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const fs::path& file = entry.path();
            if (!entry.is_regular_file() || (file.extension() != ".h" && file.extension() != ".cpp")) continue;
            const std::string rel = fs::relative(file, root).generic_string();
            const std::string from = rules.FolderOf(rel);
            // A file can lie under a top folder yet in no ruled one, such as a file directly in
            // engine when only engine/core has a rule. It is not checked.
            if (from.empty()) continue;
            std::ifstream in(file);
            std::string line;
            int n = 0;
            while (std::getline(in, line)) {
                ++n;
                const std::string t = Trim(line);
                // The text compared is ten characters long, which is why the name starts at
                // position 10.
                if (t.rfind("#include \"", 0) != 0) continue;
                const auto end = t.find('"', 10);
                if (end == std::string::npos) continue;
                std::string inc = t.substr(10, end - 10);
                // Ours: a path from the root (its first folder is one of the tree's); a
                // name beside the file is taken from the file's folder.
                const auto ours = [&](const std::string& p) {
                    const std::string first = p.substr(0, p.find('/'));
                    return p.find('/') != std::string::npos && first != "." && first != ".." &&
                           (tops.count(first) || fs::is_directory(root / first));
                };
                // In low/A.cpp the name "../top/C.h" starts with "..", so it is not a path from
                // the root. The file exists beside the includer, and the name becomes "top/C.h",
                // which the rules can judge.
                if (!ours(inc) && fs::exists(file.parent_path() / inc))
                    inc = fs::relative(file.parent_path() / inc, root).lexically_normal().generic_string();
                // What is left, such as a library header in quotes, is no concern of the rules.
                if (!ours(inc)) continue;
                const std::string to = rules.FolderOf(inc);
                if (to.empty()) {
                    broken.push_back(rel + ":" + std::to_string(n) + ": includes \"" + inc +
                                     "\", which is in no folder of the rules");
                } else if (!rules.Allows(from, to)) {
                    broken.push_back(rel + ":" + std::to_string(n) + ": includes \"" + inc + "\" (" + to +
                                     "), against the rule \"" + rules.byFolder.at(from).text + "\"");
                }
            }
        }
    }
    // Directory iteration has no fixed order; sorting keeps the messages the same from run to run.
    std::sort(broken.begin(), broken.end());
    return broken;
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += "  " + l + "\n";
    return out;
}

TEST(IncludeRulesTest, TheSourceTreeKeepsTheRules) {
    const Rules rules = Rules::Parse(ReadFile(TARNWICK_INCLUDE_RULES));
    ASSERT_TRUE(rules.errors.empty()) << Joined(rules.errors);
    // A file that cannot be opened reads as empty text, which parses without errors and leaves
    // nothing to check. Asking for a known folder keeps the test from passing that way.
    ASSERT_TRUE(rules.byFolder.count("data")) << "the table was not read: " << TARNWICK_INCLUDE_RULES;
    const auto broken = Check(TARNWICK_SOURCE_ROOT, rules);
    EXPECT_TRUE(broken.empty()) << "includes against include_rules.txt:\n" << Joined(broken);
}

// A throw-away tree of a few folders, checked against a small table.
class IncludeRulesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A parameterised test's name contains a slash, so its root is a nested folder; Write
        // creates the missing parents.
        root = fs::temp_directory_path() /
               ("include-rules-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
    }
    void TearDown() override { fs::remove_all(root); }
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    }
    fs::path root;
    // Expanded, mid may include low; top may include mid and low; top/inner may include top, mid
    // and low; app has the same three and whatever starts with "engine". The folders low and
    // engine/core may include only themselves.
    const std::string table =
        "low: \n"
        "mid: +low\n"
        "top: +mid\n"
        "top/inner: +top\n"
        "app: +top engine*\n"
        "engine/core:\n";
};

TEST_F(IncludeRulesFixture, ABackArrowNamesTheFileTheLineAndTheRule) {
    Write("low/A.h", "#pragma once\n#include <vector>\n#include \"mid/B.h\"\n");
    Write("mid/B.h", "#pragma once\n");
    const auto broken = Check(root, Rules::Parse(table));
    ASSERT_EQ(broken.size(), 1u) << Joined(broken);
    // The rule is quoted as trimmed, without the blank that follows "low:" in the table.
    EXPECT_EQ(broken[0], "low/A.h:3: includes \"mid/B.h\" (mid), against the rule \"low:\"");
}

struct IncludeCase {
    const char* name;
    const char* file;      // the including file
    const char* included;  // what it includes
    bool allowed;
};

// The fixture derives from a plain Test, so the parameter support has to be added as a second
// base.
class IncludeCases : public IncludeRulesFixture, public ::testing::WithParamInterface<IncludeCase> {};

TEST_P(IncludeCases, FollowTheTable) {
    const IncludeCase& c = GetParam();
    // Writing the included file also creates its folder. That is how "tests/F.h" is recognised as
    // a project path although no rule names tests.
    Write(c.included, "#pragma once\n");
    Write(c.file, std::string("#include \"") + c.included + "\"\n");
    const auto broken = Check(root, Rules::Parse(table));
    EXPECT_EQ(broken.empty(), c.allowed) << Joined(broken);
}

// The outer folder's case fails because the longest match puts top/inner/D.h in top/inner, and
// top's rule does not list that folder. The last argument turns each case's name into its test
// name, so names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, IncludeCases,
    ::testing::Values(IncludeCase{"own_folder", "low/A.cpp", "low/A.h", true},
                      IncludeCase{"downward", "mid/B.cpp", "low/A.h", true},
                      IncludeCase{"through_a_plus_two_steps_down", "top/C.cpp", "low/A.h", true},
                      IncludeCase{"upward", "mid/B.cpp", "top/C.h", false},
                      IncludeCase{"the_longest_folder_holds_the_file", "top/inner/D.cpp", "top/C.h", true},
                      IncludeCase{"the_outer_folder_may_not_reach_into_its_inner_one", "top/C.cpp",
                                  "top/inner/D.h", false},
                      IncludeCase{"a_prefix_name", "app/M.cpp", "engine/core/E.h", true},
                      IncludeCase{"a_folder_no_rule_names", "mid/B.cpp", "tests/F.h", false}),
    [](const ::testing::TestParamInfo<IncludeCase>& info) { return std::string(info.param.name); });

TEST_F(IncludeRulesFixture, ANameBesideTheFileIsTakenFromItsFolder) {
    Write("top/C.h", "#pragma once\n");
    Write("low/A.cpp", "#include \"../top/C.h\"\n");
    const auto broken = Check(root, Rules::Parse(table));
    // The message gives the path from the root, not the name as written in the file.
    ASSERT_EQ(broken.size(), 1u) << Joined(broken);
    EXPECT_NE(broken[0].find("includes \"top/C.h\" (top)"), std::string::npos) << broken[0];
}

// The definition of low on the second line comes too late: references are resolved while reading,
// and only the first line is reported.
TEST(IncludeRulesTable, APlusBeforeItsFolderIsDefinedIsAnError) {
    const Rules rules = Rules::Parse("mid: +low\nlow:\n");
    ASSERT_EQ(rules.errors.size(), 1u);
    EXPECT_EQ(rules.errors[0], "line 1: +low names a folder not defined above");
}

}  // namespace
