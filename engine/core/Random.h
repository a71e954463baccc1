#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// The game's one random generator (Mersenne Twister, so a seed gives the same
// draws everywhere). Lives in the current engine; nothing else draws randomness.
class Random {
public:
    static void InitState(std::uint32_t seed);
    static std::uint32_t seed();

    // [min, max): max excluded; returns min when max <= min.
    static int Range(int min, int max);
    // [min, max]: both ends included; the order of the ends does not matter.
    static float Range(float min, float max);
    // [0, 1]
    static float value();
    static glm::vec3 insideUnitSphere();
    static glm::vec3 onUnitSphere();
    static glm::vec2 insideUnitCircle();
    static glm::quat rotation();

    static std::uint32_t NextUInt();
};

}  // namespace engine
