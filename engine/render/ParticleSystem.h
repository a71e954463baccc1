#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// Bursts of camera-facing squares (hits, pick-ups, a breaking box). Each
// particle starts at the object, flies off in a random direction within
// `spread` degrees of the object's up axis, falls with `gravity`, shrinks
// and fades over its life. Simulated on game time; randomness from Random.
class ParticleSystem : public Renderer {
public:
    ParticleSystem();

    float lifetime = 0.6f;        // seconds
    float speedMin = 1.5f, speedMax = 4.0f;  // metres per second
    float spread = 60.0f;         // degrees from up; 180 for every direction
    float gravity = 9.81f;        // metres per second squared, downwards
    float startSize = 0.15f, endSize = 0.02f;
    glm::vec4 startColor{1.0f, 0.85f, 0.3f, 1.0f}, endColor{1.0f, 0.4f, 0.1f, 0.0f};
    int burstCount = 20;          // emitted by Play
    int maxParticles = 256;

    void Play() { Emit(burstCount); }
    void Emit(int count);
    void Clear() { particles_.clear(); }
    bool isAlive() const { return !particles_.empty(); }
    std::size_t particleCount() const { return particles_.size(); }

    void Update() override;
    const Mesh* PrepareMesh(const RenderView& view, glm::mat4& localToWorld) override;

private:
    struct Particle {
        glm::vec3 position, velocity;
        float age;
    };
    std::vector<Particle> particles_;
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
