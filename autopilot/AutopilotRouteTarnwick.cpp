/*
 * Plans a path on the navigation mesh and follows it corner by corner. Plan fills the corners,
 * Steer advances next_ as they are reached, and distances ignore height.
 */
#include "autopilot/AutopilotRouteTarnwick.h"

#include <cmath>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshPath.h"

float AutopilotRouteTarnwick::Flat(const glm::vec3& a, const glm::vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

float AutopilotRouteTarnwick::Length(const std::vector<glm::vec3>& corners) {
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) length += Flat(corners[i - 1], corners[i]);
    return length;
}

bool AutopilotRouteTarnwick::Plan(const glm::vec3& from, const glm::vec3& to, int areaMask) {
    Clear();
    engine::NavMeshPath path;
    if (!engine::NavMesh::CalculatePath(from, to, areaMask, &path) || path.corners.empty()) return false;
    // A partial path is kept only if it ends nearer the goal: from 10 m away, an end 4 m short is
    // accepted, one 10 m short is not.
    if (path.status == engine::NavMeshPathStatus::PathPartial && Flat(path.corners.back(), to) >= Flat(from, to))
        return false;
    corners_ = std::move(path.corners);
    next_ = 0;
    return true;
}

void AutopilotRouteTarnwick::Clear() {
    corners_.clear();
    next_ = 0;
}

glm::vec3 AutopilotRouteTarnwick::Steer(const glm::vec3& position) {
    if (corners_.empty()) return position;
    while (next_ + 1 < corners_.size() && Flat(position, corners_[next_]) <= reachRadius) ++next_;
    // next_ stops at the last corner, so the index stays valid and the goal remains the target
    // after arrival.
    return corners_[next_];
}

bool AutopilotRouteTarnwick::Arrived(const glm::vec3& position) const {
    return corners_.empty() || Flat(position, corners_.back()) <= reachRadius;
}

float AutopilotRouteTarnwick::RemainingLength(const glm::vec3& position) const {
    if (corners_.empty()) return 0.0f;
    // Counts from the corner Steer last chose, so corners already passed add nothing.
    float length = Flat(position, corners_[next_]);
    for (std::size_t i = next_ + 1; i < corners_.size(); ++i) length += Flat(corners_[i - 1], corners_[i]);
    return length;
}
