#include "content/models/LevelDressingTarnwick.h"

#include <functional>
#include <glm/vec4.hpp>

#include "content/LevelBlockTarnwick.h"
#include "content/LevelDoorTarnwick.h"
#include "content/LevelMapDataTarnwick.h"
#include "content/models/ItemModelsTarnwick.h"
#include "content/models/LevelPropModelsTarnwick.h"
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
// A level's look: its sky, the land around it and the colours of its floors,
// walls and plain furniture blocks.
struct Sky {
    const char* level;
    glm::vec3 top, horizon, bottom;
    glm::vec4 ground;  // the land around the level
    glm::vec4 floor{0.80f, 0.74f, 0.62f, 1}, wall{0.93f, 0.90f, 0.84f, 1}, furniture{0.42f, 0.52f, 0.66f, 1};
};
const Sky kSkies[] = {
    {"House", {0.28f, 0.52f, 0.90f}, {0.75f, 0.87f, 0.97f}, {0.50f, 0.48f, 0.45f}, {0.42f, 0.62f, 0.32f, 1}},  // clear day, a lawn
    {"Building", {0.35f, 0.30f, 0.65f}, {0.98f, 0.70f, 0.55f}, {0.40f, 0.32f, 0.35f}, {0.52f, 0.50f, 0.50f, 1}},  // sunset, a paved yard
    {"Grounds", {0.18f, 0.55f, 0.80f}, {0.80f, 0.93f, 0.90f}, {0.35f, 0.45f, 0.30f}, {0.36f, 0.56f, 0.26f, 1}},  // bright, on grass
    // Morning over a schoolyard: pale green corridors, a wooden floor.
    {"School", {0.42f, 0.62f, 0.88f}, {0.93f, 0.92f, 0.82f}, {0.55f, 0.52f, 0.46f}, {0.58f, 0.56f, 0.52f, 1},
     {0.76f, 0.60f, 0.40f, 1}, {0.74f, 0.86f, 0.76f, 1}, {0.36f, 0.52f, 0.44f, 1}},
    // Dusk over a yard of asphalt: concrete floor, corrugated blue-grey walls.
    {"Warehouse", {0.22f, 0.20f, 0.38f}, {0.92f, 0.56f, 0.34f}, {0.30f, 0.26f, 0.28f}, {0.30f, 0.30f, 0.32f, 1},
     {0.56f, 0.57f, 0.58f, 1}, {0.46f, 0.56f, 0.66f, 1}, {0.70f, 0.56f, 0.24f, 1}},
    // High summer: ochre plaster, terracotta tiles, a lawn.
    {"Villa", {0.16f, 0.46f, 0.92f}, {0.70f, 0.86f, 1.00f}, {0.52f, 0.50f, 0.42f}, {0.38f, 0.64f, 0.30f, 1},
     {0.84f, 0.52f, 0.38f, 1}, {0.98f, 0.86f, 0.62f, 1}, {0.52f, 0.36f, 0.26f, 1}},
    // A bright garden: gravel paths between green hedges.
    {"Garden", {0.30f, 0.62f, 0.95f}, {0.86f, 0.95f, 0.88f}, {0.40f, 0.50f, 0.32f}, {0.34f, 0.58f, 0.24f, 1},
     {0.66f, 0.60f, 0.47f, 1}, {0.20f, 0.46f, 0.20f, 1}, {0.50f, 0.40f, 0.28f, 1}},
    // Night outside a lit shop: white tiles, red walls.
    {"Supermarket", {0.04f, 0.06f, 0.16f}, {0.20f, 0.26f, 0.42f}, {0.10f, 0.10f, 0.14f}, {0.22f, 0.24f, 0.28f, 1},
     {0.92f, 0.93f, 0.95f, 1}, {0.86f, 0.32f, 0.28f, 1}, {0.30f, 0.50f, 0.72f, 1}},
};

const Sky& SkyOf(const std::string& levelName) {
    for (const Sky& s : kSkies)
        if (levelName == s.level) return s;
    return kSkies[std::hash<std::string>{}(levelName) % std::size(kSkies)];
}

void Visual(GameObject* block, const glm::vec3& size, const glm::vec4& colour) {
    K::Part(block, "Visual", Shape::Box, {0, 0, 0}, size, colour);
}

void Prop(GameObject* g, const LevelBlockTarnwick& b) {
    // A name the kit has no model for is drawn as a plain box of its size.
    if (!LevelPropModelsTarnwick::Build(g, b.propName, b.size)) Visual(g, b.size, {0.6f, 0.5f, 0.4f, 1});
}

void DressBlock(GameObject* g, const LevelBlockTarnwick& b, const Sky& sky) {
    switch (b.kind) {
        case Kind::Floor: Visual(g, b.size, sky.floor); break;
        case Kind::Ramp: Visual(g, b.size, sky.floor * glm::vec4(0.875f, 0.84f, 0.8f, 1)); break;
        case Kind::Wall: Visual(g, b.size, sky.wall); break;
        case Kind::Obstacle: Visual(g, b.size, sky.furniture); break;
        case Kind::Box: ItemModelsTarnwick::BuildBox(*K::Node(g, "Crate", {0, 0, 0}), b.size.y); break;
        case Kind::Prop: Prop(g, b); break;
    }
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
    auto* map = root.GetComponent<LevelMapDataTarnwick>();
    const std::string name = map ? map->levelName : std::string();
    const Sky& sky = SkyOf(name);
    for (auto* b : root.GetComponentsInChildren<LevelBlockTarnwick>(true)) DressBlock(b->gameObject(), *b, sky);
    for (auto* d : root.GetComponentsInChildren<LevelDoorTarnwick>(true)) {
        // On the leaf's own object (centred on the leaf, turning with it); the model's hinge is its left edge.
        GameObject* leaf = d->panel ? d->panel->gameObject() : d->gameObject();
        ItemModelsTarnwick::BuildDoor(*K::Node(leaf, "DoorModel", {0, 0, 0}), d->size.x, d->size.y, d->size.z);
    }
    if (ownSky) ApplySky(name);
    else ApplyGround(name);
    // The level's geometry never moves: one mesh for all of it.
    if (engine::Transform* geometry = root.transform().Find("Geometry")) K::MergeStatic(*geometry->gameObject(), true);
}
