// Every shipped level file, on its own navigation mesh: each side's spawn
// points reach every spawn and pick-up point. A character that may open
// doors (the player always, a bot by its record's chance) walks through
// closed doors; one that may not must find an open way round, so no
// point is ever shut away from a bot by a door.
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "content/LevelFileTarnwick.h"
#include "content/LevelScenesTarnwick.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshData.h"

namespace {

using Point = LevelFileTarnwick::Point;

// Metres a point may lie off the mesh sideways: the mesh keeps an agent's
// radius from every solid, so a point on it leaves room for a character.
constexpr float kOnMeshSideways = 0.05f;
constexpr float kOnMeshBelow = 0.5f;   // metres the mesh may lie under a point (it rounds to its voxels)
constexpr float kPathEndSlack = 0.6f;  // metres from a path's end to the point it was asked for

struct Named {
    std::string name;  // "seekerSpawns[3]"
    glm::vec3 position;
};

std::vector<Named> NamedPoints(const char* key, const std::vector<Point>& points) {
    std::vector<Named> out;
    for (std::size_t i = 0; i < points.size(); ++i)
        out.push_back({std::string(key) + "[" + std::to_string(i) + "]", points[i].position});
    return out;
}

TEST(LevelReachabilityTest, EverySpawnReachesEveryPointWithAndWithoutOpeningDoors) {
    const std::vector<std::string> files = LevelScenesTarnwick::Files(LevelScenesTarnwick::DefaultDirectory());
    ASSERT_GE(files.size(), 8u);
    struct Side {
        const char* who;
        int mask;
    };
    const Side sides[] = {{"a character that opens doors", engine::NavMesh::AllAreas},
                          {"a bot that may not open doors", engine::NavMesh::WalkableMask}};
    for (const std::string& file : files) {
        const std::string label = std::filesystem::path(file).filename().string();
        SCOPED_TRACE(label);
        std::vector<LevelProblemTarnwick> problems;
        const auto level = LevelFileTarnwick::Load(file, problems);
        ASSERT_TRUE(level) << problems.front().ToString();
        engine::NavMeshData mesh;
        ASSERT_TRUE(mesh.Build(level->NavMeshSources(), {})) << mesh.error();

        std::vector<Named> spawns = NamedPoints("hiderSpawns", level->hiderSpawns);
        for (auto& s : NamedPoints("seekerSpawns", level->seekerSpawns)) spawns.push_back(s);
        std::vector<Named> targets = spawns;
        for (auto& s : NamedPoints("boosterPoints", level->boosterPoints)) targets.push_back(s);
        for (auto& s : NamedPoints("weaponPoints", level->weaponPoints)) targets.push_back(s);

        // Standing room: the point itself is on the mesh, not beside it.
        for (const Named& t : targets) {
            engine::NavMeshHit hit;
            ASSERT_TRUE(mesh.SamplePosition(t.position, &hit, 1.0f, engine::NavMesh::AllAreas)) << t.name;
            const glm::vec2 sideways(hit.position.x - t.position.x, hit.position.z - t.position.z);
            EXPECT_LE(glm::length(sideways), kOnMeshSideways) << t.name << " is too near a wall or furniture";
            EXPECT_LE(t.position.y - hit.position.y, kOnMeshBelow) << t.name;
            EXPECT_LE(hit.position.y - t.position.y, kOnMeshBelow) << t.name;
        }

        int failures = 0;
        for (const Side& side : sides) {
            for (const Named& from : spawns) {
                for (const Named& to : targets) {
                    if (from.name == to.name) continue;
                    engine::NavMeshPath path;
                    mesh.CalculatePath(from.position, to.position, side.mask, &path);
                    const bool reached = path.status == engine::NavMeshPathStatus::PathComplete && !path.corners.empty() &&
                                         glm::distance(path.corners.back(), to.position) <= kPathEndSlack;
                    // A handful of faults says where; the count says how many.
                    if (!reached && ++failures <= 5)
                        ADD_FAILURE() << side.who << " at " << from.name << " cannot reach " << to.name;
                }
            }
        }
        EXPECT_EQ(failures, 0) << label << ": unreachable pairs";
    }
}

}  // namespace
