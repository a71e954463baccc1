/*
 * Reads the level files under contentRoot/levels, either registering them or only loading them,
 * and gathers problems in a list that Report prints and turns into the result.
 */
#include "app/LevelContentCheck.h"

#include <cstdio>

#include "content/LevelScenesTarnwick.h"

namespace fs = std::filesystem;

// True only for an empty list, which prints nothing; otherwise a total follows the problem lines.
bool LevelContentCheck::Report(const fs::path& contentRoot, const std::vector<LevelProblemTarnwick>& problems) {
    for (const auto& p : problems) std::fprintf(stderr, "tarnwick: content error: %s\n", p.ToString().c_str());
    if (!problems.empty())
        std::fprintf(stderr, "tarnwick: %zu level file problem(s) in %s\n", problems.size(), (contentRoot / "levels").c_str());
    return problems.empty();
}

bool LevelContentCheck::RegisterForGame(const fs::path& contentRoot) {
    std::vector<LevelProblemTarnwick> problems;
    LevelScenesTarnwick::Register((contentRoot / "levels").string(), problems);
    return Report(contentRoot, problems);
}

bool LevelContentCheck::Validate(const fs::path& contentRoot) {
    std::vector<LevelProblemTarnwick> problems;
    const auto levels = LevelScenesTarnwick::LoadAll((contentRoot / "levels").string(), problems);
    // The success line goes to stdout, apart from the problems, and Report then adds nothing.
    if (problems.empty()) std::printf("levels OK: %zu level files in %s\n", levels.size(), (contentRoot / "levels").c_str());
    return Report(contentRoot, problems);
}
