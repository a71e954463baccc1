#pragma once
#include <string>
#include <vector>

#include "content/LevelFileTarnwick.h"
#include "content/LevelProblemTarnwick.h"

// The level scenes: build indices 1..N, one per content/levels/*.json in
// file-name order.
class LevelScenesTarnwick {
public:
    // The source tree's content/levels (the app passes its own content folder instead).
    static std::string DefaultDirectory();
    // The *.json entries of dir that are not folders, sorted by file name;
    // empty when dir cannot be listed.
    static std::vector<std::string> Files(const std::string& dir);
    // Reads and checks every level file of dir (its geometry too:
    // LevelGeometryCheckTarnwick); appends every problem.
    // A directory that cannot be listed or holds no level file is a problem too.
    static std::vector<LevelFileTarnwick> LoadAll(const std::string& dir, std::vector<LevelProblemTarnwick>& problems);
    // Checks every file, then registers one scene per file with the current
    // engine. Returns the number registered: 0 (nothing registered) when any problem was found.
    static int Register(const std::string& dir, std::vector<LevelProblemTarnwick>& problems);
    // Registers levels already read and checked (LoadAll's result) as scenes
    // 1..N. With dress, each scene gets its renderers as it is built
    // (LevelDressingTarnwick, the sky left to the game); without, it has none
    // (headless runs and tests).
    static int Register(std::vector<LevelFileTarnwick> levels, bool dress = false);
};
