#pragma once
#include <string>
#include <vector>

#include "content/LevelProblemTarnwick.h"

class LevelFileTarnwick;

// Whether a level file that reads well also builds a sound level: its
// navigation mesh builds (a grid too large is refused in words), no floor or
// ramp lies wholly inside a solid block, and every point a character or an
// item is placed at (both teams' spawns, booster and weapon points) stands on
// the navigation mesh, clear of every solid block.
class LevelGeometryCheckTarnwick {
public:
    // Appends one problem per fault, path naming the file; fields are the
    // level file's ("hiderSpawns[3].position", "floors[1]", "floors").
    static void Check(const LevelFileTarnwick& level, const std::string& path, std::vector<LevelProblemTarnwick>& problems);
};
