/*
 * Tests the lookup of display texts, where the Chinese source text is itself the key and a table
 * supplies its English. The fixture loads the shipped content before each of its tests: first the
 * ad cards, whose texts join the keys that need English, then the table. Lookups follow a language
 * held in static state, so a test sets it before reading a text. The table's own checks run
 * without the fixture, on small JSON tables that are read and then compared with a list of keys.
 */
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "data/HouseAdInventoryTarnwick.h"
#include "data/TextsTarnwick.h"
#include "tests/support/TestWorld.h"

namespace {

using testing_support::WorldTest;

class TextsTest : public WorldTest {
protected:
    // The cards are read first because LoadEnglish takes their texts as extra keys to check. A
    // failed ASSERT ends SetUp, and GoogleTest then skips the test body, so no test runs on a
    // table that did not load. The text after << is evaluated only on failure, which is why
    // front() can be called there on a list that is normally empty.
    void SetUp() override {
        std::vector<ContentProblemTarnwick> problems;
        std::vector<std::string> warnings;
        // The house ads' cards show texts of the content, keys as the sources' are.
        std::vector<std::string> cardTexts;
        for (const auto& card : HouseAdInventoryTarnwick::Load(TARNWICK_TEST_CONTENT_DIR, problems).cards) {
            cardTexts.push_back(card.Title);
            cardTexts.push_back(card.Body);
        }
        ASSERT_TRUE(problems.empty()) << problems.front().ToString();
        ASSERT_TRUE(TextsTarnwick::LoadEnglish(TARNWICK_TEST_CONTENT_DIR, problems, warnings, cardTexts))
            << (problems.empty() ? "" : problems.front().ToString());
        EXPECT_TRUE(warnings.empty()) << warnings.front();
    }
};

// The shipped table has an entry for every text of the game's sources; Chinese stays as written.
TEST_F(TextsTest, EveryTextOfTheGameHasItsEnglishAndChineseStaysAsWritten) {
    // With no keys the loop below would pass without checking anything.
    ASSERT_FALSE(TextsTarnwick::Keys().empty());
    for (std::string_view key : TextsTarnwick::Keys()) {
        // Each round ends in English, so the language has to be set back before the next key's
        // Chinese lookup.
        TextsTarnwick::SetLanguage(LanguageTarnwick::Chinese);
        EXPECT_EQ(Tr(key), key);
        TextsTarnwick::SetLanguage(LanguageTarnwick::English);
        const std::string english = Tr(key);
        // Tr gives back the key when it has no entry, so a different text shows that an entry was
        // found.
        EXPECT_NE(english, key);
        EXPECT_FALSE(TextsTarnwick::HasChinese(english)) << key;
    }
}

// A text the content shows (an ad card's) needs its English as a text of the sources does.
TEST_F(TextsTest, AContentTextWithoutItsEnglishIsRefused) {
    std::vector<ContentProblemTarnwick> problems;
    std::vector<std::string> warnings;
    // SetUp has already loaded this same table without a problem, so the single problem expected
    // here can only come from the added text.
    EXPECT_FALSE(TextsTarnwick::LoadEnglish(TARNWICK_TEST_CONTENT_DIR, problems, warnings, {"一个没有英文的卡片"}));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems.front().ToString().find("一个没有英文的卡片"), std::string::npos) << problems.front().ToString();
}

TEST_F(TextsTest, TextsAndFormatsInBothLanguages) {
    using L = LanguageTarnwick;
    struct Case {
        L language;
        // A function rather than a string, so that Tr runs in the loop after SetLanguage and not
        // while the array is being built.
        std::function<std::string()> shown;
        std::string expected;
    };
    // Placeholders are filled by their number, not their position: "{1} {0}" with "a" and "b"
    // gives "b a". A placeholder without an argument, a name in braces and a lone brace stay as
    // typed.
    const Case cases[] = {
        {L::Chinese, [] { return Tr("返回"); }, "返回"},
        {L::English, [] { return Tr("返回"); }, "Back"},
        {L::English, [] { return Tr("一个没有英文的字"); }, "一个没有英文的字"},  // no entry: shown as written
        {L::English, [] { return Tr("Level 1"); }, "Level 1"},                    // not a table text
        {L::Chinese, [] { return TrFormat("领取 {0}", 100); }, "领取 100"},
        {L::English, [] { return TrFormat("领取 {0}", 100); }, "Claim 100"},
        {L::English, [] { return TrFormat("获得 {0}/{1}", 2, std::string("5")); }, "Unlock 2/5"},
        {L::Chinese, [] { return TrFormat("获得 {0}/{1}", 2); }, "获得 2/{1}"},  // an argument short: kept
        {L::Chinese, [] { return TrFormat("{1} {0} {x} {", "a", "b"); }, "b a {x} {"},
    };
    for (const Case& c : cases) {
        TextsTarnwick::SetLanguage(c.language);
        EXPECT_EQ(c.shown(), c.expected);
    }
}

TEST_F(TextsTest, ALabelTurnsOverByItsTextOrItsPattern) {
    using L = LanguageTarnwick;
    EXPECT_EQ(TextsTarnwick::Retranslate("返回", L::Chinese, L::English), "Back");
    EXPECT_EQ(TextsTarnwick::Retranslate("Back home", L::English, L::Chinese), "返回主页");
    EXPECT_EQ(TextsTarnwick::Retranslate("领取 100", L::Chinese, L::English), "Claim 100");
    // The shown text is matched to the pattern "Unlock {0}/{1}", which yields 2 and 5, and these
    // go into the Chinese pattern of the same entry.
    EXPECT_EQ(TextsTarnwick::Retranslate("Unlock 2/5", L::English, L::Chinese), "获得 2/5");
    // "Claim free" also fits the pattern "Claim {0}", so a match of the whole text has to win over
    // a pattern.
    EXPECT_EQ(TextsTarnwick::Retranslate("Claim free", L::English, L::Chinese), "免费领取");  // not "领取 free"
    EXPECT_EQ(TextsTarnwick::Retranslate("领取", L::Chinese, L::English), "Claim");
    // An empty result means there is nothing to replace: either no text or pattern matches, or
    // both languages are the same.
    EXPECT_EQ(TextsTarnwick::Retranslate("150", L::English, L::Chinese), std::nullopt);
    EXPECT_EQ(TextsTarnwick::Retranslate("返回", L::Chinese, L::Chinese), std::nullopt);
}

TEST(TextTableCheck, EachFaultOfATableIsNamed) {
    struct Case {
        const char* name;
        const char* json;
        std::vector<std::string_view> keys;  // sorted
        std::string problem;                  // a fragment of the one problem; empty: none
        std::string warning;                  // likewise for the one warning
    };
    const Case cases[] = {
        {"complete", R"({"返回": "Back", "领取 {0}": "Claim {0}"})", {"返回", "领取 {0}"}, "", ""},
        {"a key without English", R"({"返回": "Back"})", {"返回", "领取"}, "领取: no English text", ""},
        {"a placeholder lost", R"({"领取 {0}": "Claim"})", {"领取 {0}"}, "placeholders", ""},
        {"a placeholder renumbered", R"({"获得 {0}/{1}": "Get {0}/{2}"})", {"获得 {0}/{1}"}, "placeholders", ""},
        {"Chinese left in", R"({"返回": "Back 返回"})", {"返回"}, "holds Chinese", ""},
        {"two keys, one English", R"({"主页": "Home", "返回主页": "Home"})", {"主页", "返回主页"}, "same English", ""},
        {"an entry no text uses", R"({"返回": "Back", "旧": "Old"})", {"返回"}, "", "旧: no text of the game"},
        {"not an object", R"(["返回"])", {}, "one JSON object", ""},
        {"a number for a text", R"({"返回": 3})", {"返回"}, "返回: must be a text", ""},
        {"an empty text", R"({"返回": ""})", {"返回"}, "返回: an empty text", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ContentProblemTarnwick> problems;
        std::vector<std::string> warnings;
        TextsTarnwick::Table table;
        // Check runs only on a table that ReadTable accepted, so a table that fails to read is not
        // also compared with the keys.
        if (TextsTarnwick::ReadTable(nlohmann::json::parse(c.json), "Texts/en.json", table, problems))
            TextsTarnwick::Check(table, c.keys, "Texts/en.json", problems, warnings);
        // An empty fragment needs its own branch, because searching for "" succeeds in any string
        // and would prove nothing.
        if (c.problem.empty()) {
            EXPECT_TRUE(problems.empty()) << problems.front().ToString();
        } else {
            // Guards the index below and also holds each fault to one report.
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_NE(problems[0].ToString().find(c.problem), std::string::npos) << problems[0].ToString();
            EXPECT_EQ(problems[0].path, "Texts/en.json");
        }
        if (c.warning.empty()) {
            EXPECT_TRUE(warnings.empty());
        } else {
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
        }
    }
}

// Codes are matched whole: "EN" and "zh-CN" give no language rather than the nearest one.
TEST(TextLanguageCodes, CodesRoundTripAndOthersAreRefused) {
    for (LanguageTarnwick l : {LanguageTarnwick::Chinese, LanguageTarnwick::English})
        EXPECT_EQ(TextsTarnwick::FromCode(TextsTarnwick::Code(l)), l);
    for (const char* bad : {"", "fr", "EN", "zh-CN"}) EXPECT_EQ(TextsTarnwick::FromCode(bad), std::nullopt) << bad;
}

}  // namespace
