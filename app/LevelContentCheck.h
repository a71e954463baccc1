#pragma once
#include <filesystem>
#include <vector>

#include "content/LevelProblemTarnwick.h"

// The level files under the content folder: checked and, at start, registered
// as scenes 1..N on the current engine. Problems go to stderr, one a line.
class LevelContentCheck {
public:
    // False when any level file has a problem; nothing is registered then.
    static bool RegisterForGame(const std::filesystem::path& contentRoot);
    // --validate-content: true when every level file is sound.
    static bool Validate(const std::filesystem::path& contentRoot);

private:
    static bool Report(const std::filesystem::path& contentRoot, const std::vector<LevelProblemTarnwick>& problems);
};
