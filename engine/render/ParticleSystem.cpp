/*
 * Simulates particles in world space and turns them into camera-facing quads. Emit adds particles,
 * Update ages, moves and removes them, and PrepareMesh rebuilds mesh_ from those still alive for
 * the view it is given.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

ParticleSystem::ParticleSystem() : mesh_(std::make_shared<Mesh>("Particles")) {
    SetSharedMaterial(Material::UnlitTransparent("Particles"));
}

void ParticleSystem::Emit(int count) {
    glm::vec3 origin = transform().position();
    glm::quat frame = transform().rotation();
    // spread is the half-angle around the object's up axis: 90 fills a hemisphere, 180 the whole
    // sphere.
    float maxAngle = glm::radians(std::clamp(spread, 0.0f, 180.0f));
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // Uniform over the spherical cap around up.
        float cosA = 1.0f - Random::value() * (1.0f - std::cos(maxAngle));
        // Rounding can push the difference slightly below zero, where the root would be NaN.
        float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
        float phi = Random::Range(0.0f, glm::two_pi<float>());
        glm::vec3 dir(sinA * std::cos(phi), cosA, sinA * std::sin(phi));
        float speed = Random::Range(speedMin, speedMax);
        particles_.push_back({origin, frame * dir * speed, 0.0f});
    }
}

void ParticleSystem::Update() {
    float dt = Time::deltaTime();
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity changes before position: from rest, with gravity 10 and dt 0.1, a particle
        // falls 0.1 in its first step.
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [this](const Particle& p) { return p.age >= lifetime; }),
                     particles_.end());
}

const Mesh* ParticleSystem::PrepareMesh(const RenderView& view, glm::mat4& localToWorld) {
    if (particles_.empty()) return nullptr;
    // Positions are already in world space, so the object's own transform must not be applied
    // again.
    localToWorld = glm::mat4(1.0f);
    glm::vec3 right = view.cameraRotation * glm::vec3(1, 0, 0), up = view.cameraRotation * glm::vec3(0, 1, 0);
    std::vector<Vertex> v;
    std::vector<std::uint32_t> idx;
    v.reserve(particles_.size() * 4);
    idx.reserve(particles_.size() * 6);
    for (const auto& p : particles_) {
        // The fraction of life spent, 0 at birth; a lifetime of zero or less takes the end size
        // and colour without dividing.
        float k = lifetime > 0 ? p.age / lifetime : 1.0f;
        float h = 0.5f * glm::mix(startSize, endSize, k);
        glm::vec4 c = glm::mix(startColor, endColor, k);
        auto b = static_cast<std::uint32_t>(v.size());
        v.push_back({p.position - right * h - up * h, {0, 0, -1}, {0, 0}, c});
        v.push_back({p.position - right * h + up * h, {0, 0, -1}, {0, 1}, c});
        v.push_back({p.position + right * h + up * h, {0, 0, -1}, {1, 1}, c});
        v.push_back({p.position + right * h - up * h, {0, 0, -1}, {1, 0}, c});
        idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    // The corners depend on the camera's rotation, so each call replaces the previous quads and
    // gives the mesh a new version.
    mesh_->SetData(std::move(v), std::move(idx));
    return mesh_.get();
}

}  // namespace engine
