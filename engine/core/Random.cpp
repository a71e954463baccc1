/*
 * Draws every value from the current engine's generator through NextUInt, so results depend on the
 * seed and on the order of calls. The shape functions that reject points use a varying number of
 * draws, so one extra call shifts whatever is drawn after it.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <utility>

#include "engine/core/Engine.h"

namespace engine {

void Random::InitState(std::uint32_t seed) { Engine::Get().Reseed(seed); }
std::uint32_t Random::seed() { return Engine::Get().seed(); }

std::uint32_t Random::NextUInt() { return static_cast<std::uint32_t>(Engine::Get().random()()); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Subtracts in 64 bits because max - min can overflow int. With min 10 and max 16, a draw of
    // 2147483648 gives 3 and so 13; the largest draw gives 5, so max is not reached.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-shift keeps the draw portable (no library distribution involved).
    std::uint64_t r = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r));
}

float Random::value() { return static_cast<float>(static_cast<double>(NextUInt()) / 4294967295.0); }

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    return min + (max - min) * value();
}

glm::vec3 Random::insideUnitSphere() {
    for (;;) {
        glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        // Rejecting the cube's corners keeps the points uniform; about 52% of tries pass.
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec3 Random::onUnitSphere() {
    for (;;) {
        glm::vec3 p = insideUnitSphere();
        float l = glm::length(p);
        // A tiny length is drawn again, since dividing by it would give a poor or undefined
        // direction.
        if (l > 1e-4f) return p / l;
    }
}

glm::vec2 Random::insideUnitCircle() {
    for (;;) {
        glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::quat Random::rotation() {
    // Uniform over rotations (Shoemake).
    float u1 = value(), u2 = value() * 6.2831853f, u3 = value() * 6.2831853f;
    float a = std::sqrt(1 - u1), b = std::sqrt(u1);
    return glm::normalize(glm::quat(b * std::cos(u3), a * std::sin(u2), a * std::cos(u2), b * std::sin(u3)));
}

}  // namespace engine
