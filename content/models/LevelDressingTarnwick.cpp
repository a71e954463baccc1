#include "content/models/LevelDressingTarnwick.h"

#include <functional>
#include <glm/vec4.hpp>

#include "content/LevelBlockTarnwick.h"
#include "content/LevelDoorTarnwick.h"
#include "content/LevelMapDataTarnwick.h"
#include "content/models/ItemModelsTarnwick.h"
#include "content/models/ModelKitTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/RenderSettings.h"

using engine::GameObject;
using Shape = ModelKitTarnwick::Shape;
using K = ModelKitTarnwick;
using Kind = LevelBlockTarnwick::Kind;

namespace {
struct Sky {
    const char* level;
    glm::vec3 top, horizon, bottom;
    glm::vec4 ground;  // the land around the level
};
const Sky kSkies[] = {
    {"House", {0.28f, 0.52f, 0.90f}, {0.75f, 0.87f, 0.97f}, {0.50f, 0.48f, 0.45f}, {0.42f, 0.62f, 0.32f, 1}},  // clear day, a lawn
    {"Building", {0.35f, 0.30f, 0.65f}, {0.98f, 0.70f, 0.55f}, {0.40f, 0.32f, 0.35f}, {0.52f, 0.50f, 0.50f, 1}},  // sunset, a paved yard
    {"Grounds", {0.18f, 0.55f, 0.80f}, {0.80f, 0.93f, 0.90f}, {0.35f, 0.45f, 0.30f}, {0.36f, 0.56f, 0.26f, 1}},  // bright, on grass
};

void Visual(GameObject* block, const glm::vec3& size, const glm::vec4& colour) {
    K::Part(block, "Visual", Shape::Box, {0, 0, 0}, size, colour);
}

void Prop(GameObject* g, const LevelBlockTarnwick& b) {
    const glm::vec3& s = b.size;
    const std::string& n = b.propName;
    if (n == "Tree") {
        K::Part(g, "Trunk", Shape::Cylinder, {0, -s.y * 0.25f, 0}, {s.x * 0.2f, s.y * 0.25f, s.z * 0.2f}, {0.45f, 0.3f, 0.15f, 1});
        K::Part(g, "Leaves", Shape::Cone, {0, -s.y * 0.1f, 0}, {s.x, s.y * 0.6f, s.z}, {0.2f, 0.55f, 0.2f, 1});
    } else if (n == "Rock") {
        K::Part(g, "Rock", Shape::Sphere, {0, 0, 0}, s, {0.5f, 0.5f, 0.52f, 1});
    } else if (n == "Lamp") {
        K::Part(g, "Pole", Shape::Cylinder, {0, 0, 0}, {0.08f, s.y * 0.5f, 0.08f}, {0.2f, 0.2f, 0.22f, 1});
        K::Part(g, "Shade", Shape::Cone, {0, s.y * 0.35f, 0}, {s.x, s.y * 0.2f, s.z}, {1.0f, 0.95f, 0.75f, 1})
            ->SetSharedMaterial(K::GlowMaterial({1.0f, 0.95f, 0.75f, 1}));
    } else if (n == "Plant") {
        K::Part(g, "Pot", Shape::Cylinder, {0, -s.y * 0.3f, 0}, {s.x * 0.6f, s.y * 0.2f, s.z * 0.6f}, {0.7f, 0.35f, 0.2f, 1});
        K::Part(g, "Leaves", Shape::Sphere, {0, s.y * 0.15f, 0}, {s.x, s.y * 0.7f, s.z}, {0.25f, 0.6f, 0.25f, 1});
    } else if (n == "Rug" || n == "Carpet") {
        Visual(g, s, n == "Rug" ? glm::vec4(0.7f, 0.2f, 0.2f, 1) : glm::vec4(0.25f, 0.35f, 0.6f, 1));
    } else {
        Visual(g, s, {0.6f, 0.5f, 0.4f, 1});
    }
}

void DressBlock(GameObject* g, const LevelBlockTarnwick& b) {
    switch (b.kind) {
        case Kind::Floor: Visual(g, b.size, {0.80f, 0.74f, 0.62f, 1}); break;
        case Kind::Ramp: Visual(g, b.size, {0.70f, 0.62f, 0.50f, 1}); break;
        case Kind::Wall: Visual(g, b.size, {0.93f, 0.90f, 0.84f, 1}); break;
        case Kind::Obstacle: Visual(g, b.size, {0.42f, 0.52f, 0.66f, 1}); break;
        case Kind::Box: ItemModelsTarnwick::BuildBox(*K::Node(g, "Crate", {0, 0, 0}), b.size.y); break;
        case Kind::Prop: Prop(g, b); break;
    }
}

const Sky& SkyOf(const std::string& levelName) {
    for (const Sky& s : kSkies)
        if (levelName == s.level) return s;
    return kSkies[std::hash<std::string>{}(levelName) % std::size(kSkies)];
}
}  // namespace

void LevelDressingTarnwick::ApplySky(const std::string& levelName) {
    const Sky* sky = &SkyOf(levelName);
    auto& rs = engine::RenderSettings::Current();
    rs.skyTop = sky->top;
    rs.skyHorizon = sky->horizon;
    rs.skyBottom = sky->bottom;
    ApplyGround(levelName);
}

void LevelDressingTarnwick::ApplyGround(const std::string& levelName) {
    const Sky* sky = &SkyOf(levelName);
    auto& rs = engine::RenderSettings::Current();
    rs.ambientSky = 0.55f * sky->horizon + 0.1f;
    rs.ambientGround = 0.5f * sky->bottom;
    // Land to the horizon, just below the floors' tops, so the level never floats in the void.
    rs.land = true;
    rs.landColor = glm::vec3(sky->ground);
    rs.landHeight = -0.03f;
}

void LevelDressingTarnwick::Dress(GameObject& root, bool ownSky) {
    for (auto* b : root.GetComponentsInChildren<LevelBlockTarnwick>(true)) DressBlock(b->gameObject(), *b);
    for (auto* d : root.GetComponentsInChildren<LevelDoorTarnwick>(true)) {
        // On the leaf's own object (centred on the leaf, turning with it); the model's hinge is its left edge.
        GameObject* leaf = d->panel ? d->panel->gameObject() : d->gameObject();
        ItemModelsTarnwick::BuildDoor(*K::Node(leaf, "DoorModel", {0, 0, 0}), d->size.x, d->size.y, d->size.z);
    }
    auto* map = root.GetComponent<LevelMapDataTarnwick>();
    std::string name = map ? map->levelName : std::string();
    if (ownSky) ApplySky(name);
    else ApplyGround(name);
    // The level's geometry never moves: one mesh for all of it.
    if (engine::Transform* geometry = root.transform().Find("Geometry")) K::MergeStatic(*geometry->gameObject(), true);
}
