#pragma once
#include <glm/vec3.hpp>
#include <vector>

// A walk along a navigation path: the corners of engine::NavMesh::CalculatePath
// from where the walk was planned to its goal, and which corner comes next.
// Positions are world metres; only the horizontal distance counts for reaching
// a corner (the player's origin and the mesh surface differ in height).
class AutopilotRouteTarnwick {
public:
    // A corner counts as reached within this horizontal distance, in metres.
    float reachRadius = 0.6f;

    // Plans from `from` to `to` on the areas of areaMask (engine::NavMesh
    // masks). True for a complete path, or a partial one that ends nearer `to`
    // than `from` is; otherwise the route is left empty.
    bool Plan(const glm::vec3& from, const glm::vec3& to, int areaMask);
    void Clear();
    bool empty() const { return corners_.empty(); }

    // The corner to head for from `position`: skips every corner already
    // reached. The goal itself once it is the last left; `position` when empty.
    glm::vec3 Steer(const glm::vec3& position);
    // Within reachRadius of the goal (true for an empty route).
    bool Arrived(const glm::vec3& position) const;
    // Metres left to walk from `position` along the remaining corners.
    float RemainingLength(const glm::vec3& position) const;
    glm::vec3 goal() const { return corners_.empty() ? glm::vec3(0.0f) : corners_.back(); }
    const std::vector<glm::vec3>& corners() const { return corners_; }
    std::size_t nextCorner() const { return next_; }

    // Horizontal distance, metres.
    static float Flat(const glm::vec3& a, const glm::vec3& b);
    // Length of a path's corners, metres (horizontal).
    static float Length(const std::vector<glm::vec3>& corners);

private:
    std::vector<glm::vec3> corners_;
    std::size_t next_ = 0;
};
