/*
 * Feeds small hand-written ad inventories through a scratch content folder and checks which
 * problems come back and which cards survive. LoadText carries the made-up cases: it writes the
 * text to the file the loader expects, loads it and returns the problems. The first test loads the
 * real content folder instead and asks the picture library, which must be registered before the
 * load.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/CatalogLoaderTarnwick.h"
#include "data/HouseAdInventoryTarnwick.h"
#include "data/PictureLibraryTarnwick.h"
#include "tests/support/TestWorld.h"

namespace {
namespace fs = std::filesystem;

class HouseAdInventoryTest : public testing_support::WorldTest {
protected:
    // The process id in the folder name keeps test processes running at the same time out of each
    // other's files.
    fs::path root = fs::temp_directory_path() / ("tarnwick-ads-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(root / "Data" / "Ads"); }
    void TearDown() override { fs::remove_all(root); }
    std::vector<ContentProblemTarnwick> LoadText(const std::string& text, HouseAdInventoryTarnwick* out = nullptr) {
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // Load opens it. Opening also truncates, so a test can call LoadText repeatedly and each
        // call sees just its own text.
        std::ofstream(root / HouseAdInventoryTarnwick::kFile) << text;
        std::vector<ContentProblemTarnwick> problems;
        auto inv = HouseAdInventoryTarnwick::Load(root, problems, [](const std::string& n) { return n != "nothing"; });
        if (out) *out = inv;
        return problems;
    }
};

TEST_F(HouseAdInventoryTest, TheShippedCardsServeEveryKindWithTheGamesOwnPictures) {
    PictureLibraryTarnwick::RegisterAll();
    std::vector<ContentProblemTarnwick> problems;
    const auto inv = HouseAdInventoryTarnwick::Load(CatalogLoaderTarnwick::ResolveContentRoot(""), problems,
                                                    [](const std::string& n) { return PictureLibraryTarnwick::Has(n); });
    for (const auto& p : problems) ADD_FAILURE() << p.ToString();
    EXPECT_GE(inv.cards.size(), 4u);
}

// Each faulty card is reported by file and field, and left out.
TEST_F(HouseAdInventoryTest, FaultyCardsAreNamedByField) {
    // This card serves all four kinds alone. When the faulty card is dropped no kind is left
    // unserved, so the one problem counted below is the card's own. It stands first, which makes
    // the faulty card cards[1].
    const std::string good = R"({"ID": "g", "Kinds": ["interstitial", "rewarded", "banner", "app_open"], "Title": "T", "Body": "B", "Picture": "p"})";
    struct Case {
        const char* name;
        std::string card;
        std::string field;
    };
    const Case cases[] = {
        {"unknown kind", R"({"ID": "x", "Kinds": ["popup"], "Title": "T", "Body": "B", "Picture": "p"})", "cards[1].Kinds"},
        {"no picture of the game", R"({"ID": "x", "Kinds": ["rewarded"], "Title": "T", "Body": "B", "Picture": "nothing"})", "cards[1].Picture"},
        {"title too long", R"({"ID": "x", "Kinds": ["rewarded"], "Title": "一二三四五六七八九十一", "Body": "B", "Picture": "p"})", "cards[1].Title"},
        {"banner body too long", R"({"ID": "x", "Kinds": ["banner"], "Title": "T", "Body": "一二三四五六七八九十一二三四五六七", "Picture": "p"})", "cards[1].Body"},
        {"same id twice", R"({"ID": "g", "Kinds": ["rewarded"], "Title": "T", "Body": "B", "Picture": "p"})", "cards[1].ID"},
        {"unknown member", R"({"ID": "x", "Kinds": ["rewarded"], "Title": "T", "Body": "B", "Picture": "p", "Url": "u"})", "cards[1].Url"},
        {"missing title", R"({"ID": "x", "Kinds": ["rewarded"], "Body": "B", "Picture": "p"})", "cards[1].Title"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HouseAdInventoryTarnwick inv;
        const auto problems = LoadText(R"({"Kind": "HouseAdInventoryTarnwick", "cards": [)" + good + "," + c.card + "]}", &inv);
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[0].ToString());
        EXPECT_EQ(problems[0].path, HouseAdInventoryTarnwick::kFile);
        EXPECT_EQ(problems[0].field, c.field) << problems[0].ToString();
        EXPECT_EQ(inv.cards.size(), 1u) << "the faulty card is left out";
    }
}

TEST_F(HouseAdInventoryTest, AKindNoCardServesAndABrokenFileAreProblems) {
    auto problems = LoadText(R"({"Kind": "HouseAdInventoryTarnwick", "cards": [{"ID": "x", "Kinds": ["rewarded"], "Title": "T", "Body": "B", "Picture": "p"}]})");
    // The single card serves "rewarded", so interstitial, banner and app_open each go unserved: 4
    // - 1 = 3 problems.
    ASSERT_EQ(problems.size(), 3u);
    for (const auto& p : problems) EXPECT_NE(p.reason.find("no sound card serves as"), std::string::npos) << p.ToString();
    EXPECT_FALSE(LoadText("{ not json").empty());
    EXPECT_FALSE(LoadText(R"({"Kind": "HouseAdInventoryTarnwick", "cards": []})").empty());
}

}  // namespace
