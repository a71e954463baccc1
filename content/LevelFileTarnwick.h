#pragma once
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "content/LevelProblemTarnwick.h"
#include "engine/navigation/NavMeshBuildSource.h"
#include "game/vocabulary/EnumsTarnwick.h"

// A level as read from content/levels/*.json. Metres, degrees; Y is up.
// Every field is checked when the file is read: a file with any problem
// gives no level at all.
class LevelFileTarnwick {
public:
    // A box of geometry. rotation: Euler degrees (Z, then X, then Y).
    struct Block {
        glm::vec3 position{0.0f};
        glm::vec3 size{1.0f};
        glm::vec3 rotation{0.0f};
    };
    // A point with a heading (degrees about Y).
    struct Point {
        glm::vec3 position{0.0f};
        float rotationY = 0.0f;
    };
    struct Door {
        glm::vec3 position{0.0f};  // centre of the doorway, on the floor plus half the height
        glm::vec3 size{1.0f};      // width (x), height (y), thickness (z) in the door's own frame
        float rotationY = 0.0f;
        CheckType checkType = CheckType::X;
        bool isReverse = false;
    };
    struct Prop {
        std::string name;
        Block block;
        bool solid = false;  // solid props block like obstacles
    };
    struct View {
        glm::vec3 position{0.0f};
        glm::vec3 rotation{0.0f};
    };
    // The level record's mini-map values.
    struct MiniMap {
        std::string MiniMapImage;
        glm::vec3 MiniMapPos{0.0f};
        glm::vec3 MiniMapCamPos{0.0f};
        float MiniMapCamSize = 1.0f;
    };

    static constexpr float kBoxSize = 1.0f;          // edge of a breakable box, metres
    static constexpr float kMaxCoordinate = 1000.0f;  // |x|, |y|, |z| of any position
    static constexpr float kMaxSize = 500.0f;
    static constexpr std::size_t kMaxEntries = 500;   // per list

    std::string name;
    std::vector<Block> floors, ramps, walls, obstacles;
    std::vector<Point> boxes;
    std::vector<Door> doors;
    std::vector<Point> hiderSpawns, seekerSpawns, boosterPoints, weaponPoints;
    View centerView, allView;
    MiniMap miniMap;
    std::vector<Prop> props;

    // The level, or nothing with every problem found appended (path names the file in them).
    static std::optional<LevelFileTarnwick> Parse(const std::string& text, const std::string& path,
                                                  std::vector<LevelProblemTarnwick>& problems);
    static std::optional<LevelFileTarnwick> Load(const std::string& path, std::vector<LevelProblemTarnwick>& problems);

    // The boxes its navigation mesh is built from (doors by their index in doors).
    std::vector<engine::NavMeshBuildSource> NavMeshSources() const;
};
