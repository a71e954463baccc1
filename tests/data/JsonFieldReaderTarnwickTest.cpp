/*
 * Drives the JSON layer from raw text to exact problem messages, in tables of cases. The field
 * tests wrap one value in a small document, parse it, read it with one reader call and then
 * compare the field path and reason. The document tests stay a step earlier, with text that does
 * not parse and directory entries that cannot be read. The messages are compared word for word, so
 * a change of wording in the reader or parser has to be made here too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "data/JsonDocumentTarnwick.h"
#include "data/JsonFieldReaderTarnwick.h"

using nlohmann::json;
using Reader = JsonFieldReaderTarnwick;

namespace {

// Reads {"v": <value text>} with `read`, through the document parser as a file would be.
std::vector<ContentProblemTarnwick> ProblemsReading(const std::string& valueText,
                                                    const std::function<void(Reader&)>& read) {
    std::vector<ContentProblemTarnwick> problems;
    json doc;
    // EXPECT is used because ASSERT returns without a value, which does not compile in a function
    // that returns the problem list.
    EXPECT_TRUE(JsonDocumentTarnwick::Parse("{\"v\": " + valueText + "}", "f.json", doc, problems));
    Reader r(doc, "f.json", "", problems);
    read(r);
    // This has to follow the read: a field counts as known once the reader has been asked for it,
    // so the other order would report "v" itself.
    r.RejectUnknown();
    return problems;
}

TEST(JsonFieldReader, NumbersAreCheckedAsWrittenBeforeTheyAreNarrowed) {
    // The targets are shared by all rows and start at 7. Both position rows fail, so v must still
    // hold 7 after the loop.
    int i = 7;
    float f = 7;
    glm::vec3 v(7);
    std::vector<int> list;
    const auto anInt = [&](Reader& r) { r.Int("v", i, 0, 1'000'000); };
    const auto aSignedInt = [&](Reader& r) { r.Int("v", i, -10, 10); };
    const auto aFloat = [&](Reader& r) { r.Float("v", f, {0.01, 600}); };
    // The bounds here admit 1e300 as a double, so the row using this reader fails because a float
    // cannot hold the value, though the message still quotes the range.
    const auto anyFloat = [&](Reader& r) { r.Float("v", f, {-1e308, 1e308}); };
    // The third member shuts out the lower bound itself: 0 is refused here, while 0.01 passes for
    // aFloat, whose lower bound is included.
    const auto aSize = [&](Reader& r) { r.Float("v", f, {0, 500, true}); };
    const auto aPosition = [&](Reader& r) { r.Vec3("v", v, {-1000, 1000}); };
    const auto aList = [&](Reader& r) { r.IntList("v", list, 0, 255); };
    const struct {
        const char* label;
        std::string value;
        std::function<void(Reader&)> read;
        std::string field;   // empty: no problem
        std::string reason;
    } cases[] = {
        {"largest unsigned, never wrapped", "18446744073709551615", anInt, "v", "18446744073709551615 is outside 0..1000000"},
        {"past 64 bits", "100000000000000000000000000000", anInt, "v", "1e+29 is outside 0..1000000"},
        {"negative", "-5", anInt, "v", "-5 is outside 0..1000000"},
        {"unsigned above a signed range", "9223372036854775808", aSignedInt, "v", "9223372036854775808 is outside -10..10"},
        {"smallest signed", "-9223372036854775808", aSignedInt, "v", "-9223372036854775808 is outside -10..10"},
        {"the upper bound itself", "1000000", anInt, "", ""},
        {"not an integer", "1.5", anInt, "v", "must be an integer"},
        {"bounds as the rules write them", "0", aFloat, "v", "0 is outside 0.01..600"},
        {"a fraction, shortest", "600.25", aFloat, "v", "600.25 is outside 0.01..600"},
        {"the lower bound itself", "0.01", aFloat, "", ""},
        {"an integer for a float", "18446744073709551615", aFloat, "v", "18446744073709551615 is outside 0.01..600"},
        {"finite as a double, not as a float", "1e300", anyFloat, "v", "1e+300 is outside -1e+308..1e+308"},
        {"excluded lower bound", "0", aSize, "v", "0 is outside 0..500 (0 excluded)"},
        {"a position no float holds", "[0, 1e300, 0]", aPosition, "v[1]", "1e+300 is outside -1000..1000"},
        {"a position element of the wrong type", "[0, 0, true]", aPosition, "v[2]", "must be a number"},
        {"a list element past its range", "[1, 18446744073709551615]", aList, "v[1]",
         "18446744073709551615 is outside 0..255"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto problems = ProblemsReading(c.value, c.read);
        if (c.field.empty()) {
            // The message is built only when the check fails, so front() is not reached with an
            // empty list.
            EXPECT_TRUE(problems.empty()) << problems.front().ToString();
            continue;
        }
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].field, c.field);
        EXPECT_EQ(problems[0].reason, c.reason);
    }
    EXPECT_EQ(v, glm::vec3(7)) << "a vector with a bad element keeps its value";
}

TEST(JsonFieldReader, TextLengthCountsCharactersNotBytes) {
    // Thirty characters of three bytes make 90 bytes. A limit of 64 applied to bytes would refuse
    // this text, one applied to characters accepts it.
    const std::string thirtyChinese = [] {
        std::string s;
        for (int i = 0; i < 30; ++i) s += "\xE5\xAE\xB6";  // 家, three bytes
        return s;
    }();
    const struct {
        const char* label;
        std::string text;
        std::string reason;  // empty: accepted
    } cases[] = {
        {"30 Chinese characters (90 bytes)", thirtyChinese, ""},
        {"64 characters", std::string(64, 'a'), ""},
        {"65 characters", std::string(65, 'a'), "65 characters long, more than 64"},
        {"empty", "", "must not be empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::string out;
        // dump() adds the quotes and any escapes, so the text reaches the reader as a proper JSON
        // string.
        const auto problems = ProblemsReading(json(c.text).dump(), [&](Reader& r) { r.String("v", out); });
        if (c.reason.empty()) {
            EXPECT_TRUE(problems.empty()) << problems.front().ToString();
            EXPECT_EQ(out, c.text);
        } else {
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_EQ(problems[0].reason, c.reason);
        }
    }
    // Seven bytes, 1 + 2 + 4, count as three characters. Malformed text gives no length at all
    // instead of a partial count.
    EXPECT_EQ(Reader::Utf8Length("a\xC3\xA9\xF0\x9F\x98\x80"), 3u);  // a, é, an emoji
    EXPECT_EQ(Reader::Utf8Length("\xE5\xAE"), std::nullopt) << "a cut sequence";
    EXPECT_EQ(Reader::Utf8Length("\x80"), std::nullopt) << "a lone continuation byte";
}

TEST(JsonFieldReader, NumbersPrintAsPeopleWriteThem) {
    // Doubles print with the fewest digits that read back as the same value, hence the long form
    // of 0.1 + 0.2. Whole numbers carry no ".0", and 1e29 is already in exponent form while 1e6 is
    // written out.
    const struct {
        double value;
        const char* text;
    } cases[] = {{0.01, "0.01"}, {600, "600"}, {1e6, "1000000"}, {-1000, "-1000"}, {0.1 + 0.2, "0.30000000000000004"},
                 {1e300, "1e+300"}, {1e29, "1e+29"}, {2.5e-7, "2.5e-07"}};
    for (const auto& c : cases) EXPECT_EQ(Reader::FormatNumber(c.value), c.text);
}

TEST(JsonFieldReader, EnumsNameEveryValueAndListsEachElement) {
    Team team = Team::Hider;
    auto problems = ProblemsReading("\"Hunter\"", [&](Reader& r) { r.Enum("v", team); });
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].reason, "must be \"Seeker\" or \"Hider\", got \"Hunter\"");
    InventoryType kind = InventoryType::Hat;
    // A value that is not text gets the list of allowed names without the "got" part that a wrong
    // name receives.
    problems = ProblemsReading("3", [&](Reader& r) { r.Enum("v", kind); });
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].reason, "must be \"Hat\", \"Skin\" or \"Pet\"");

    // Each visit records index * 10 + a. Element 0 gives 1 and element 2 gives 22; element 3 has
    // no "a", so a stays 0 and gives 30. Element 1 is not an object and is never handed to the
    // callback.
    std::vector<int> seen;
    problems = ProblemsReading("[{\"a\": 1}, 5, {\"a\": 2}, {\"b\": 3}]", [&](Reader& r) {
        r.Each("v", [&](Reader& e, std::size_t i) {
            int a = 0;
            e.Int("a", a, 0, 9);
            e.RejectUnknown();
            seen.push_back(static_cast<int>(i) * 10 + a);
        }, Reader::Need::Required, 5);
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 22, 30}));
    std::vector<std::string> found;
    for (const auto& p : problems) found.push_back(p.field + ": " + p.reason);
    // Four entries are fewer than the five demanded, yet the elements are still read, so one pass
    // reports the short list and the faults inside it.
    EXPECT_EQ(found, (std::vector<std::string>{"v: must have at least 5 entries", "v[1]: must be an object",
                                               "v[3].a: is missing (expected an integer)", "v[3].b: unknown field"}));
}

TEST(JsonDocument, EveryUnreadableTextIsOneProblemWithItsPosition) {
    // This is one bracket more than the limit of 64, so the fault shows at the 65th opening
    // bracket, column 65.
    const std::string deep = std::string(JsonDocumentTarnwick::kMaxDepth + 1, '[') + std::string(JsonDocumentTarnwick::kMaxDepth + 1, ']');
    // Far more brackets than the depth limit, but inside a string, where they must not count as
    // nesting.
    const std::string deepInAString = "[\"" + std::string(200, '[') + "\"]";
    const struct {
        const char* label;
        std::string text;
        std::string reason;  // empty: parses
    } cases[] = {
        {"a number no double holds", "{\n  \"a\": 1,\n  \"b\": 1e400\n}",
         "is not valid JSON at line 3, column 12: number overflow parsing '1e400'"},
        {"a negative one", "[-1e400]", "is not valid JSON at line 1, column 7: number overflow parsing '-1e400'"},
        {"empty", "", "is not valid JSON at line 1, column 1: syntax error while parsing value - unexpected end of input; "
                      "expected '[', '{', or a literal"},
        {"trailing text", "{} x", "is not valid JSON at line 1, column 4: syntax error while parsing value - invalid "
                                  "literal; last read: '{} x'; expected end of input"},
        {"bytes that are not UTF-8", "[\"\xFF\"]",
         "is not valid JSON at line 1, column 3: syntax error while parsing value - invalid string: ill-formed UTF-8 "
         "byte; last read: '\"\\xFF'"},
        {"nested too deep", deep, "is not valid JSON at line 1, column 65: nested deeper than 64 levels"},
        {"brackets inside a string", deepInAString, ""},
        {"just deep enough", std::string(64, '[') + std::string(64, ']'), ""},
    };
    // The position is where the fault shows: the last character of a number too large.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<ContentProblemTarnwick> problems;
        json doc;
        const bool ok = JsonDocumentTarnwick::Parse(c.text, "f.json", doc, problems);
        EXPECT_EQ(ok, c.reason.empty());
        if (c.reason.empty()) continue;
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].ToString(), "f.json: " + c.reason);
    }
}

TEST(JsonDocument, OnlyRegularFilesAreReadAndEveryOtherEntryIsNamed) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tarnwick_document_" + std::to_string(::getpid()));
    // Clears what an interrupted run with the same process id may have left, since create_symlink
    // throws when the name already exists.
    fs::remove_all(dir);
    fs::create_directories(dir / "folder.json");
    std::ofstream(dir / "good.json") << "{\"a\": [1, 2]}";
    // A relative link is resolved from its own folder, so this one points at itself; a.json and
    // b.json below point at each other.
    fs::create_symlink("loop.json", dir / "loop.json");
    fs::create_symlink("b.json", dir / "a.json");
    fs::create_symlink("a.json", dir / "b.json");
    std::ofstream(dir / "huge.json").close();
    fs::resize_file(dir / "huge.json", JsonDocumentTarnwick::kMaxFileBytes + 1);  // sparse: costs no disk
    // The wording of this error belongs to the platform, so it is taken from the system instead of
    // being spelled out.
    const std::string loop = std::make_error_code(std::errc::too_many_symbolic_link_levels).message();
    const struct {
        fs::path file;
        std::string reason;  // empty: read
    } cases[] = {
        {dir / "good.json", ""},
        {dir / "missing.json", "cannot be read: file not found"},
        {dir / "folder.json", "cannot be read: it is a folder"},
        {dir / "loop.json", "cannot be read: " + loop},
        {dir / "a.json", "cannot be read: " + loop},
        {"/dev/null", "cannot be read: not a regular file"},
        {dir / "huge.json", "cannot be read: 16777217 bytes, more than 16777216"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        std::vector<ContentProblemTarnwick> problems;
        json doc;
        // The second argument is the name shown in problems, apart from the path opened, so all
        // failing rows report "shown.json".
        EXPECT_EQ(JsonDocumentTarnwick::Load(c.file, "shown.json", doc, problems), c.reason.empty());
        if (c.reason.empty()) {
            EXPECT_EQ(doc["a"][1], 2);
            continue;
        }
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].path, "shown.json");
        EXPECT_EQ(problems[0].reason, c.reason);
    }
    fs::remove_all(dir);
}

}  // namespace
