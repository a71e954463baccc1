#pragma once
#include <glm/vec3.hpp>
#include <string>

namespace FerroExtension {

// Random points around a position, rounding, and text to vector.
class Vector3Extension {
public:
    // Each coordinate drawn uniformly from [pos - range, pos + range] of its own axis, both ends included.
    static glm::vec3 GetRandomInRange(const glm::vec3& pos, float rangeX, float rangeY, float rangeZ);
    static glm::vec3 GetRandomInRange(const glm::vec3& pos, float range);
    // Each coordinate rounded in double precision to decimalPlaces (clamped to 0..15), halves to even.
    static glm::vec3 Round(const glm::vec3& vector3, int decimalPlaces);
    // "(x, y, z)" or "x, y, z" to a vector; any fault gives the zero vector.
    static glm::vec3 ToVector3(const std::string& sVector);
};

}  // namespace FerroExtension
