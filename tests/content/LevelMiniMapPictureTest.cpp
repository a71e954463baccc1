/*
 * Checks the mini-map picture from the plan of kinds up to the registered texture. A parsed
 * three-room level and a frame go into Plan, which gives one kind per pixel, row by row; the tests
 * pick the pixel over a known world point and compare its kind. Draw is then held against that
 * same plan through Colour, and FrameOf against a record's camera values. The last test runs the
 * whole path, from level files and records to a picture fetched by name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "content/LevelMiniMapPictureTarnwick.h"
#include "data/LevelDataVelmora.h"
#include "data/ListLevelDataTarnwick.h"
#include "data/PictureLibraryTarnwick.h"
#include "engine/render/Texture2D.h"
#include "tests/content/ThreeRoomLevelJson.h"
#include "tests/support/TestWorld.h"

namespace {
using Picture = LevelMiniMapPictureTarnwick;
using Kind = Picture::Kind;

// Uses EXPECT because a function that returns a value cannot hold an ASSERT. If parsing fails, the
// caller carries on with an empty level and the failure is already recorded.
LevelFileTarnwick ThreeRooms() {
    std::vector<LevelProblemTarnwick> problems;
    auto level = LevelFileTarnwick::Parse(kThreeRoomLevelJson, "three.json", problems);
    EXPECT_TRUE(problems.empty());
    return level.value_or(LevelFileTarnwick{});
}

// The pixel over a world point, found from the frame alone: column from -X, row from -Z.
int PixelIndex(const Picture::Frame& frame, int n, float x, float z) {
    // With the centred 32 m frame and n = 128, x = -12 gives (-12 + 16) / 32 * 128 = column 16,
    // and z = -3 gives row 52, so the index is 52 * 128 + 16 = 6672. The floor matters just
    // outside the left edge: -0.3 becomes -1 and is refused, where a plain cast would give column
    // 0.
    const int px = static_cast<int>(std::floor((x - (frame.centre.x - frame.side / 2)) / frame.side * n));
    const int py = static_cast<int>(std::floor((z - (frame.centre.y - frame.side / 2)) / frame.side * n));
    if (px < 0 || py < 0 || px >= n || py >= n) return -1;
    return py * n + px;
}

struct PlanCase {
    // Also the suffix of the generated test's name, so it must be unique in the list and hold only
    // letters, digits or underscores.
    const char* what;
    Picture::Frame frame;
    float x, z;  // world
    Kind kind;
};

void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.what; }

class LevelMiniMapPlanTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(LevelMiniMapPlanTest, APointOfTheLevelShowsWhatStandsThere) {
    const PlanCase& c = GetParam();
    constexpr int n = 128;
    const auto plan = Picture::Plan(ThreeRooms(), c.frame, n);
    // An ASSERT, since the lookup below would read past the end of a shorter plan.
    ASSERT_EQ(plan.size(), static_cast<std::size_t>(n * n));
    const int i = PixelIndex(c.frame, n, c.x, c.z);
    ASSERT_GE(i, 0) << "the point is outside the frame";
    EXPECT_EQ(static_cast<int>(plan[i]), static_cast<int>(c.kind));
}

// 32 m centred on the level (0.25 m a pixel), and the same shifted 6 m to +X and 4 m to -Z.
constexpr Picture::Frame kCentred{{0, 0}, 32};
constexpr Picture::Frame kShifted{{6, -4}, 32};
constexpr Picture::Frame kCloseUp{{0, -3}, 8};  // 1/16 m a pixel, round the turned box

// The points sit close to edges, and mirrored points catch a flipped axis. Wall AB is 0.4 m thick
// round x = -5 and so ends at -5.2, yet x = -5.3 must still show wall: thin walls are widened on
// the plan. The door is 2 m long and turned 90 degrees, so it runs along Z from -1 to 1 and covers
// z = 0.85. The floor ends at x = 15 and z = 5, which puts 15.5 and 5.5 outside. The shifted cases
// show that the frame's centre is honoured.
INSTANTIATE_TEST_SUITE_P(
    ThreeRooms, LevelMiniMapPlanTest,
    ::testing::Values(PlanCase{"RoomA", kCentred, -10, 2, Kind::Floor},
                      PlanCase{"LedgeInRoomA", kCentred, -12, -3, Kind::Raised},
                      PlanCase{"LedgeMirrorIsFloor", kCentred, -12, 3, Kind::Floor},
                      PlanCase{"ObstacleInRoomC", kCentred, 8, -3, Kind::Furniture},
                      PlanCase{"ObstacleMirrorIsFloor", kCentred, -8, -3, Kind::Floor},
                      PlanCase{"TurnedBoxCorner", kCloseUp, 0.62f, -3, Kind::Box},
                      PlanCase{"TurnedBoxCutCorner", kCloseUp, 0.45f, -2.55f, Kind::Floor},
                      PlanCase{"WallAB", kCentred, -5, -1, Kind::Wall},
                      PlanCase{"ThinWallDrawnThick", kCentred, -5.3f, -1, Kind::Wall},
                      PlanCase{"GapAtTheFarEndOfWallAB", kCentred, -5, 4, Kind::Floor},
                      PlanCase{"DoorBC", kCentred, 5, 0, Kind::Door},
                      PlanCase{"DoorEdgeAcrossItsTurn", kCentred, 5, 0.85f, Kind::Door},
                      PlanCase{"WallBesideTheDoor", kCentred, 5, -2.5f, Kind::Wall},
                      PlanCase{"RugIsFloor", kCentred, 0, 0.5f, Kind::Floor},
                      PlanCase{"SolidPillar", kCentred, 0, 3.5f, Kind::Furniture},
                      PlanCase{"PastTheFloorEnd", kCentred, 15.5f, 0, Kind::Outside},
                      PlanCase{"PastTheFloorSide", kCentred, 0, 5.5f, Kind::Outside},
                      PlanCase{"ShiftedRoomC", kShifted, 10, 2, Kind::Floor},
                      PlanCase{"ShiftedObstacle", kShifted, 8, -3, Kind::Furniture},
                      PlanCase{"ShiftedDoor", kShifted, 5, 0, Kind::Door},
                      PlanCase{"ShiftedPastTheEnd", kShifted, 16, -4, Kind::Outside}),
    [](const ::testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.what); });

TEST(LevelMiniMapPicture, ATiltedRampCoversItsFootprintSeenFromAbove) {
    LevelFileTarnwick level;
    level.floors.push_back({{0, -0.5f, 0}, {20, 1, 20}, {0, 0, 0}});
    // Half the length seen from above is 4.5 * cos 20 + 0.2 * sin 20 = 4.23 + 0.07 = 4.3 m; the
    // second part comes from the ramp's thickness.
    level.ramps.push_back({{0, 1.3f, 0}, {9, 0.4f, 4}, {0, 0, 20}});  // tilted about Z: 4.3 m each way seen from above
    const Picture::Frame frame{{0, 0}, 20};
    constexpr int n = 200;  // 0.1 m a pixel
    const auto plan = Picture::Plan(level, frame, n);
    struct Case {
        float x, z;
        Kind kind;
    };
    // At 4.45 the ramp would still show if its tilt were ignored, as its flat half length is 4.5.
    // Across the tilt the half width stays 2 m, so 1.9 is ramp and 2.1 is floor.
    for (const Case& c : {Case{4.15f, 0, Kind::Ramp}, Case{-4.15f, 0, Kind::Ramp}, Case{4.45f, 0, Kind::Floor},
                          Case{0, 1.9f, Kind::Ramp}, Case{0, 2.1f, Kind::Floor}})
        EXPECT_EQ(static_cast<int>(plan[PixelIndex(frame, n, c.x, c.z)]), static_cast<int>(c.kind)) << c.x << ", " << c.z;
}

TEST(LevelMiniMapPicture, EveryKindHasItsOwnColourAndTheTextureWearsThem) {
    // The loops take Door as the highest value; a kind numbered after it would not be compared
    // until this bound moves.
    for (int a = 0; a <= static_cast<int>(Kind::Door); ++a)
        for (int b = a + 1; b <= static_cast<int>(Kind::Door); ++b)
            EXPECT_NE(Picture::Colour(static_cast<Kind>(a)), Picture::Colour(static_cast<Kind>(b))) << a << " and " << b;
    const LevelFileTarnwick level = ThreeRooms();
    constexpr int n = 64;
    const auto plan = Picture::Plan(level, kCentred, n);
    auto texture = Picture::Draw(level, kCentred, "mm_three", n);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->name(), "mm_three");
    ASSERT_EQ(texture->width(), n);
    ASSERT_EQ(texture->height(), n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The plan's index y * n + x and the texture's (x, y) must mean the same pixel, so a
            // picture drawn upside down fails here. The tolerance is one step of an 8-bit channel.
            const glm::vec4 want = Picture::Colour(plan[y * n + x]), got = texture->GetPixel(x, y);
            for (int k = 0; k < 4; ++k) ASSERT_NEAR(got[k], want[k], 1.0f / 255.0f) << x << ", " << y;
        }
}

TEST(LevelMiniMapPicture, FrameIsTheMiniMapCameraViewAroundThePicturePosition) {
    LevelDataVelmora record;
    record.MiniMapPos = {3, 7, -2};
    record.MiniMapCamPos = {3, 40, -2};
    record.MiniMapCamSize = 12;
    // The camera size is half the side of the view, so 12 gives 24 m. The centre's second part is
    // world Z (-2); the height 7 plays no part.
    const Picture::Frame frame = Picture::FrameOf(record);
    EXPECT_EQ(frame.centre, glm::vec2(3, -2));
    EXPECT_FLOAT_EQ(frame.side, 24.0f);
}

TEST(LevelMiniMapPicture, RecordsGetThePictureOfTheirSceneUnderTheirNameAndNoneWithoutALevel) {
    testing_support::TestWorld world;
    std::vector<LevelFileTarnwick> levels{ThreeRooms()};
    ListLevelDataTarnwick records;
    auto record = [](int scene, const char* picture) {
        LevelDataVelmora r;
        r.SceneId = scene;
        r.MiniMapImage = picture;
        r.MiniMapCamSize = 16;
        return r;
    };
    // Two records share one scene and one picture name, which must end as a single usable picture.
    // Scene 1 is the first entry of the level list, and nothing stands behind scene 2.
    records.Datas = {record(1, "mm_rooms"), record(1, "mm_rooms"), record(2, "mm_nowhere")};
    Picture::RegisterAll(levels, records);
    EXPECT_FALSE(PictureLibraryTarnwick::Has("mm_nowhere")) << "scene 2 has no level file";
    auto picture = PictureLibraryTarnwick::Get("mm_rooms");
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->width(), Picture::kPixels);
    const int n = Picture::kPixels;
    // A camera size of 16 makes the record's frame 32 m wide, the same as the centred frame, so
    // that frame can locate the ledge. The remainder and quotient by n turn the index back into
    // column and row.
    const int i = PixelIndex(kCentred, n, -12, -3);
    const glm::vec4 ledge = picture->GetPixel(i % n, i / n), want = Picture::Colour(Kind::Raised);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(ledge[k], want[k], 1.0f / 255.0f);
}

}  // namespace
