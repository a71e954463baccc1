#pragma once
#include <glm/vec3.hpp>
#include <vector>

// Which known opponent the autopilot goes for. Positions are world metres
// (for an opponent, where it was last seen).
class AutopilotTargetTarnwick {
public:
    struct Candidate {
        int id = 0;  // the caller's own key; returned as chosen
        glm::vec3 at{0.0f};
    };
    // Paths planned at most per choice (the rest are ruled out by straight distance).
    static constexpr int kPathsPerChoice = 4;

    // The candidate with the shortest walk from `from` over the areas of
    // areaMask, trying them nearest first by straight distance and stopping
    // once the straight distance alone is longer than the best walk; ties keep
    // the earlier one. A candidate no complete path reaches is passed over;
    // when none is reachable, the straight-nearest (the walk goes as near as
    // the mesh allows). pathMetres (optional, out): the chosen walk's length
    // (the straight distance when unreachable). -1 when there are no candidates.
    static int Choose(const glm::vec3& from, const std::vector<Candidate>& candidates, int areaMask,
                      float* pathMetres = nullptr);
};
