#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
class Renderer;
}  // namespace engine

// Builds models out of primitives: every model of the game (people, seekers,
// pets, weapons, projectiles, pick-ups, boxes, doors) is a tree of parts made
// here. Models face +Z, stand on y = 0 and are in metres.
class ModelKitTarnwick {
public:
    enum class Shape { Box, Sphere, Capsule, Cylinder, Cone, Quad, Plane };

    // An empty joint or anchor under parent (null: a root).
    static engine::GameObject* Node(engine::GameObject* parent, const std::string& name, const glm::vec3& position,
                                    const glm::vec3& euler = glm::vec3(0.0f));
    // A drawn part: the primitive scaled to `size` (the unit primitives of
    // Mesh: a capsule of size (w, h, d) is w wide and 2h tall).
    static engine::MeshRenderer* Part(engine::GameObject* parent, const std::string& name, Shape shape,
                                      const glm::vec3& position, const glm::vec3& size, const glm::vec4& colour,
                                      const glm::vec3& euler = glm::vec3(0.0f));
    // Shared, never changed after creation: renderers copy before editing.
    static std::shared_ptr<engine::Mesh> MeshOf(Shape shape);
    // The far stand-ins of a part's mesh, nearest first: coarser primitives
    // for the round shapes of MeshOf, none for anything else (a box has
    // nothing to drop). Beyond 60 bounding radii a part is about 10 pixels
    // in radius at 720 rows and 60 degrees, beyond 150 about 4.
    static std::vector<engine::MeshRenderer::Lod> StandInsOf(const std::shared_ptr<engine::Mesh>& mesh);
    static constexpr float kNearRadii = 60.0f, kFarRadii = 150.0f;
    static std::shared_ptr<engine::Material> ColourMaterial(const glm::vec4& colour);
    // Glowing, unlit (eyes, pick-up halos).
    static std::shared_ptr<engine::Material> GlowMaterial(const glm::vec4& colour);

    // Folds the plain parts below `node` (lit, opaque, untextured, leaf
    // objects with nothing but a MeshRenderer, not listed in `keep`) into one
    // mesh on a new "Merged" child, with their colours as vertex colours:
    // far fewer draws. `deep` takes the whole subtree, otherwise direct
    // children only (joints keep moving their own parts). The folded parts are
    // destroyed. Merges of the same parts placed alike (every copy of a model)
    // share one mesh while any of them lives; nothing may edit a merged mesh.
    static void MergeStatic(engine::GameObject& node, bool deep, const std::vector<const engine::Renderer*>& keep = {});

    // MergeStatic on every node of a model, each folding its own direct children.
    static void MergeModel(engine::GameObject& root, const std::vector<const engine::Renderer*>& keep);

    // Registers the animation sets and every model builder as a template by its name, on the current engine,
    // and makes the picture library draw model pictures from them.
    static void RegisterAll();
};
