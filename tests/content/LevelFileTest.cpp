/*
 * Checks how level text in JSON becomes a level, or else a list of problems that each give path,
 * field and reason. Most tests start from one valid document, spoil a copy and compare the report
 * with the exact wording expected. ProblemsOf adds the rule behind them all: a level comes back
 * exactly when no problem was reported. Text that cannot be parsed, or whose top level is no
 * object, is reported against the file as a whole, with an empty field.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/LevelFileTarnwick.h"
#include "tests/content/ThreeRoomLevelJson.h"

namespace {

using nlohmann::json;

// Parses under a fixed path that the tests look for in the reports, and checks on each call that a
// result and a problem never come together or are both absent.
std::vector<LevelProblemTarnwick> ProblemsOf(const std::string& text) {
    std::vector<LevelProblemTarnwick> problems;
    const auto level = LevelFileTarnwick::Parse(text, "levels/x.json", problems);
    EXPECT_EQ(level.has_value(), problems.empty());
    return problems;
}

TEST(LevelFileTest, ReadsEveryFieldOfAValidFile) {
    std::vector<LevelProblemTarnwick> problems;
    const auto level = LevelFileTarnwick::Parse(kThreeRoomLevelJson, "x.json", problems);
    // The message is evaluated only when the assertion fails, and then the list has an entry to
    // show, so front() is not reached on an empty list.
    ASSERT_TRUE(level) << problems.front().ToString();
    EXPECT_EQ(level->name, "ThreeRooms");
    EXPECT_EQ(level->walls.size(), 3u);
    ASSERT_EQ(level->doors.size(), 1u);
    EXPECT_EQ(level->doors[0].checkType, CheckType::Z);
    EXPECT_TRUE(level->doors[0].isReverse);
    EXPECT_EQ(level->doors[0].rotationY, 90);
    EXPECT_EQ(level->boxes[0].rotationY, 45);
    EXPECT_EQ(level->seekerSpawns[0].rotationY, 180);
    EXPECT_EQ(level->weaponPoints.size(), 2u);
    EXPECT_EQ(level->allView.rotation, glm::vec3(0));  // optional, zero by default
    EXPECT_EQ(level->miniMap.MiniMapImage, "MiniMap_ThreeRooms");
    EXPECT_EQ(level->miniMap.MiniMapCamPos, glm::vec3(0, 30, 0));
    EXPECT_EQ(level->miniMap.MiniMapCamSize, 16);
    ASSERT_EQ(level->props.size(), 2u);
    EXPECT_FALSE(level->props[0].solid);
    EXPECT_TRUE(level->props[1].solid);
}

TEST(LevelFileTest, EveryBadFieldIsReportedByPathFieldAndReason) {
    struct Case {
        const char* pointer;  // JSON pointer of the value to replace; empty value text removes it
        std::string value;
        const char* field;
        const char* reason;
    };
    // Array steps of the pointer come back in brackets: /floors/0/size/1 is reported as
    // floors[0].size[1]. Sizes exclude zero, while positions may be negative down to -1000. A
    // misspelt list such as hiderSpawn is an unknown field and is not quietly skipped. Large
    // numbers are printed in short form, so 1e9 reads 1000000000 and 1e300 reads 1e+300.
    const Case cases[] = {
        {"/name", "", "name", "is missing (expected a string)"},
        {"/name", "42", "name", "must be a string"},
        {"/floors", "[]", "floors", "must have at least 1 entry"},
        {"/floors/0/size/1", "-1", "floors[0].size[1]", "-1 is outside 0..500 (0 excluded)"},
        {"/walls/2/position", "[1, 2]", "walls[2].position", "must be an array of 3 numbers"},
        {"/walls/1/position/0", "\"five\"", "walls[1].position[0]", "must be a number"},
        {"/obstacles/0/position/2", "1e9", "obstacles[0].position[2]", "1000000000 is outside -1000..1000"},
        {"/ramps", "{}", "ramps", "must be an array"},
        {"/doors/0/checkType", "\"Y\"", "doors[0].checkType", "must be \"X\" or \"Z\", got \"Y\""},
        {"/doors/0/isReverse", "\"yes\"", "doors[0].isReverse", "must be true or false"},
        {"/doors/0/rotationY", "720", "doors[0].rotationY", "720 is outside -360..360"},
        {"/hiderSpawns", "", "hiderSpawns", "is missing (expected an array)"},
        {"/seekerSpawns/0", "7", "seekerSpawns[0]", "must be an object"},
        {"/weaponPoints/1/colour", "1", "weaponPoints[1].colour", "unknown field"},
        {"/hiderSpawn", "[]", "hiderSpawn", "unknown field"},
        {"/allView", "", "allView", "is missing (expected an object)"},
        {"/miniMap/MiniMapCamSize", "0", "miniMap.MiniMapCamSize", "0 is outside 0..500 (0 excluded)"},
        {"/miniMap/MiniMapImage", "", "miniMap.MiniMapImage", "is missing (expected a string)"},
        {"/props/1/solid", "1", "props[1].solid", "must be true or false"},
        {"/walls/0/position/1", "1e300", "walls[0].position[1]", "1e+300 is outside -1000..1000"},
        {"/name", "\"" + std::string(65, 'n') + "\"", "name", "65 characters long, more than 64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        // Parsed afresh for each case, so that faults do not pile up and exactly one problem can
        // be expected.
        json doc = json::parse(kThreeRoomLevelJson);
        const json::json_pointer ptr(c.pointer);
        // Assigning through a pointer creates a member that does not exist yet, which the
        // unknown-field cases need. Removal goes through the parent: for /miniMap/MiniMapImage
        // that is the object at /miniMap, from which the key MiniMapImage is erased.
        if (!c.value.empty())
            doc[ptr] = json::parse(c.value);
        else
            doc.at(ptr.parent_pointer()).erase(ptr.back());
        const auto problems = ProblemsOf(doc.dump());
        ASSERT_EQ(problems.size(), 1u) << problems.front().ToString();
        EXPECT_EQ(problems[0].path, "levels/x.json");
        EXPECT_EQ(problems[0].field, c.field);
        EXPECT_EQ(problems[0].reason, c.reason);
    }
}

// A level needs somewhere to stand, both sides' start points and its item
// points: each of those lists is refused when left out and when empty.
TEST(LevelFileTest, EveryRequiredListIsRefusedWhenMissingOrEmpty) {
    const char* const required[] = {"floors", "hiderSpawns", "seekerSpawns", "boosterPoints", "weaponPoints"};
    struct Form {
        const char* how;
        const char* value;  // nullptr removes the list
        const char* reason;
    };
    const Form forms[] = {{"missing", nullptr, "is missing (expected an array)"},
                          {"empty", "[]", "must have at least 1 entry"}};
    for (const char* key : required) {
        for (const Form& f : forms) {
            SCOPED_TRACE(std::string(key) + " " + f.how);
            json doc = json::parse(kThreeRoomLevelJson);
            // Guards the table itself: erasing a key that is not in the document would change
            // nothing, and the case would no longer test a missing list.
            ASSERT_TRUE(doc.contains(key));
            if (f.value)
                doc[key] = json::parse(f.value);
            else
                doc.erase(key);
            const auto problems = ProblemsOf(doc.dump());
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_EQ(problems[0].field, key);
            EXPECT_EQ(problems[0].reason, f.reason);
        }
    }
}

TEST(LevelFileTest, BrokenFilesAreReportedWholeAndNeverThrow) {
    struct Case {
        const char* name;
        // A std::string and not a C string, because the binary case begins with a zero byte. Its
        // explicit length of 3 keeps the bytes; without it the text would end at once and repeat
        // the empty case.
        std::string text;
        const char* reasonStart;
    };
    // The column in the last case can be counted: 1e400 begins at column 43 and its final zero is
    // at 47, where the parser stops. The array is well-formed JSON, so it gets a different reason
    // from the others.
    const Case cases[] = {
        {"empty", "", "is not valid JSON"},
        {"truncated", std::string(kThreeRoomLevelJson).substr(0, 200), "is not valid JSON"},
        {"an array", "[1, 2, 3]", "must hold a JSON object"},
        {"binary", std::string("\x00\xff\xfe", 3), "is not valid JSON"},
        {"a number no double holds", "{\"name\": \"x\", \"floors\": [{\"position\": [0, 1e400, 0]}]}",
         "is not valid JSON at line 1, column 47: number overflow parsing '1e400'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto problems = ProblemsOf(c.text);
        ASSERT_EQ(problems.size(), 1u);
        // An empty field means that the fault belongs to the whole file.
        EXPECT_EQ(problems[0].field, "");
        // rfind with position 0 can match only at the start, so this is a prefix test. The
        // parser's own details may follow.
        EXPECT_EQ(problems[0].reason.rfind(c.reasonStart, 0), 0u) << problems[0].reason;
    }
    std::vector<LevelProblemTarnwick> problems;
    EXPECT_FALSE(LevelFileTarnwick::Load("/nonexistent/level.json", problems));
    ASSERT_EQ(problems.size(), 1u);
    // With no field to name, the text goes straight from the path to the reason.
    EXPECT_EQ(problems[0].ToString(), "/nonexistent/level.json: cannot be read: file not found");
}

TEST(LevelFileTest, NamesAreLimitedInCharactersNotBytes) {
    json doc = json::parse(kThreeRoomLevelJson);
    std::string name;
    // The limit for a level name is 64, so counting bytes would refuse this one at 90, while
    // counting characters accepts it at 30.
    for (int i = 0; i < 30; ++i) name += "\xE5\xAE\xB6";  // 30 characters, 90 bytes
    doc["name"] = name;
    doc["props"][0]["name"] = name;
    std::vector<LevelProblemTarnwick> problems;
    const auto level = LevelFileTarnwick::Parse(doc.dump(), "x.json", problems);
    ASSERT_TRUE(level) << problems.front().ToString();
    EXPECT_EQ(level->name, name);
    EXPECT_EQ(level->props[0].name, name);
}

TEST(LevelFileTest, SeveralFaultsAreAllListed) {
    json doc = json::parse(kThreeRoomLevelJson);
    doc["floors"][0]["size"] = {0, 0, 0};
    doc["doors"][0]["checkType"] = "W";
    const auto problems = ProblemsOf(doc.dump());
    // Three zero sizes count once per axis and the door adds one more, 3 + 1 = 4, so reading goes
    // on after the first fault.
    EXPECT_EQ(problems.size(), 4u);
}

}  // namespace
