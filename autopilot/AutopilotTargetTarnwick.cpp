#include "autopilot/AutopilotTargetTarnwick.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "autopilot/AutopilotRouteTarnwick.h"

namespace {
// A path's end this far above or below the opponent's feet has not reached it (a ledge).
constexpr float kReachHeight = 1.5f;
}  // namespace

int AutopilotTargetTarnwick::Choose(const glm::vec3& from, const std::vector<Candidate>& candidates, int areaMask,
                                    float* pathMetres) {
    if (pathMetres) *pathMetres = 0.0f;
    if (candidates.empty()) return -1;
    std::vector<std::pair<float, std::size_t>> order;
    for (std::size_t i = 0; i < candidates.size(); ++i)
        order.emplace_back(AutopilotRouteTarnwick::Flat(from, candidates[i].at), i);
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    int best = -1;
    float bestLength = std::numeric_limits<float>::max();
    AutopilotRouteTarnwick probe;
    int asked = 0;
    for (const auto& [straight, i] : order) {
        if (asked >= kPathsPerChoice || straight >= bestLength) break;
        ++asked;
        // Only a path that ends at the opponent counts (a partial one stops short of it).
        if (!probe.Plan(from, candidates[i].at, areaMask) ||
            AutopilotRouteTarnwick::Flat(probe.goal(), candidates[i].at) > probe.reachRadius ||
            std::fabs(probe.goal().y - candidates[i].at.y) > kReachHeight)
            continue;
        const float length = AutopilotRouteTarnwick::Length(probe.corners());
        if (length < bestLength) {
            bestLength = length;
            best = static_cast<int>(i);
        }
    }
    if (best < 0) {
        best = static_cast<int>(order.front().second);
        bestLength = order.front().first;
    }
    if (pathMetres) *pathMetres = bestLength;
    return candidates[static_cast<std::size_t>(best)].id;
}
