/*
 * Checks levels that parse without complaint but could not be played: floors or points buried in
 * solid blocks, and floors laid out so that no navigation mesh can be built. Each case alters the
 * valid level in one place, runs the parser and then the geometry check, and looks for the
 * expected field and reason in the result.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/LevelFileTarnwick.h"
#include "content/LevelGeometryCheckTarnwick.h"
#include "tests/content/ThreeRoomLevelJson.h"
#include "tests/support/TestWorld.h"

namespace {

using nlohmann::json;

// Parsing has to succeed first, so that what is returned comes from the geometry check; if it
// fails, the check is skipped.
std::vector<LevelProblemTarnwick> GeometryProblemsOf(const json& doc) {
    std::vector<LevelProblemTarnwick> problems;
    const auto level = LevelFileTarnwick::Parse(doc.dump(), "levels/x.json", problems);
    EXPECT_TRUE(level) << problems.front().ToString();
    if (level) LevelGeometryCheckTarnwick::Check(*level, "levels/x.json", problems);
    return problems;
}

TEST(LevelGeometryCheckTest, TheThreeRoomLevelIsSound) {
    testing_support::TestWorld world;
    // No problems means no loop pass and a passing test; otherwise each problem is printed as its
    // own failure.
    for (const auto& p : GeometryProblemsOf(json::parse(kThreeRoomLevelJson))) ADD_FAILURE() << p.ToString();
}

// Geometry that reads well but builds no sound level; each is named by field and why.
TEST(LevelGeometryCheckTest, UnsoundGeometryIsRefusedWithItsReason) {
    testing_support::TestWorld world;
    struct Case {
        const char* name;
        const char* list;   // a list of the level that gets one more entry
        const char* entry;  // that entry (JSON)
        const char* pointer;  // or: a value replaced, by JSON pointer
        const char* value;
        const char* field;
        const char* reason;  // the reason starts with this
    };
    // An appended entry takes the next index, so the added obstacle is obstacles[1] and the added
    // wall walls[3]. The 40 x 8 x 20 block reaches from -4 to 4 in height, around the whole floor.
    // In the last case 500 m over 2500 cells gives 0.2 m each, and 4825 x 2500 is about 12 million
    // cells, nearly three times the limit.
    const Case cases[] = {
        {"the only floor inside a solid block", "obstacles", R"({"position": [0, 0, 0], "size": [40, 8, 20]})", "", "",
         "floors[0]", "lies wholly inside obstacles[1], a solid block: nothing can stand on it"},
        {"the ledge inside a wall block", "walls", R"({"position": [-12, 2, -3], "size": [4, 5, 4]})", "", "",
         "floors[1]", "lies wholly inside walls[3], a solid block"},
        {"a hider spawn buried in an obstacle", "obstacles", R"({"position": [-10, 1.5, 2], "size": [1, 3, 1]})", "", "",
         "hiderSpawns[0].position", "is inside obstacles[1], a solid block: nothing can stand there"},
        {"a seeker spawn in a breakable box", "", "", "/seekerSpawns/0/position", "[0, 0, -3]",
         "seekerSpawns[0].position", "is inside boxes[0], a solid block"},
        {"a weapon point inside a wall", "", "", "/weaponPoints/0/position", "[5, 1, -3]", "weaponPoints[0].position",
         "is inside walls[1], a solid block"},
        {"a booster point inside a solid prop", "", "", "/boosterPoints/0/position", "[0, 0, 3.5]",
         "boosterPoints[0].position", "is inside props[1], a solid block"},
        {"a booster point under the floor", "", "", "/boosterPoints/0/position", "[0, -0.6, 2]",
         "boosterPoints[0].position", "is inside floors[0], a solid block"},
        {"one floor far below the others", "floors", R"({"position": [0, -900, 0], "size": [10, 1, 10]})", "", "",
         "floors", "give no navigation mesh: navigation grid would be 9053 cells tall, more than the limit of 8191"},
        {"large floors far apart", "floors", R"({"position": [-700, -0.5, 0], "size": [500, 1, 500]})", "", "",
         "floors", "give no navigation mesh: navigation grid would be 4825 x 2500 cells, more than the limit of 4194304"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json doc = json::parse(kThreeRoomLevelJson);
        // An empty string marks the unused way of changing the level, so its first character is
        // the terminating zero.
        if (*c.list) doc[c.list].push_back(json::parse(c.entry));
        if (*c.pointer) doc[json::json_pointer(c.pointer)] = json::parse(c.value);
        const auto problems = GeometryProblemsOf(doc);
        // Searches instead of expecting a single problem, because a block that swallows a floor
        // can bury the points on it as well.
        bool found = false;
        for (const auto& p : problems) {
            EXPECT_EQ(p.path, "levels/x.json");
            found = found || (p.field == c.field && p.reason.rfind(c.reason, 0) == 0);
        }
        // The lambda that joins all the problems runs only when the expectation fails.
        EXPECT_TRUE(found) << "no \"" << c.field << ": " << c.reason << "...\" among " << problems.size() << ":\n"
                           << [&] {
                                  std::string all;
                                  for (const auto& p : problems) all += "  " + p.ToString() + "\n";
                                  return all;
                              }();
    }
}

}  // namespace
