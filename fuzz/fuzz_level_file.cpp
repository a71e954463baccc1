// libFuzzer target: a level file as the game reads it from content/levels.
// Any input must give either a level or problems, never a crash or a throw.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/LevelFileTarnwick.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<LevelProblemTarnwick> problems;
    const auto level = LevelFileTarnwick::Parse(text, "levels/fuzz.json", problems);
    // The reader's contract: a level exactly when nothing is wrong.
    if (level.has_value() != problems.empty()) std::abort();
    for (const auto& p : problems)
        if (p.path != "levels/fuzz.json" || p.reason.empty()) std::abort();
    if (level) (void)level->NavMeshSources();
    return 0;
}
