#include "content/models/ModelKitTarnwick.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <glm/gtc/quaternion.hpp>

#include "content/models/BotTemplatesTarnwick.h"
#include "content/models/CharacterModelsTarnwick.h"
#include "content/models/KitAnimationSetsTarnwick.h"
#include "content/models/ItemModelsTarnwick.h"
#include "content/models/ModelPictureRendererTarnwick.h"
#include "content/models/PetModelsTarnwick.h"
#include "content/models/PlayerTemplateTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

using engine::GameObject;

namespace {
using Key = std::tuple<float, float, float, float, bool>;
std::shared_ptr<engine::Material> Cached(const glm::vec4& c, bool glow) {
    static std::map<Key, std::shared_ptr<engine::Material>> cache;
    auto& m = cache[Key{c.r, c.g, c.b, c.a, glow}];
    if (!m) {
        m = std::make_shared<engine::Material>(glow ? "Glow" : "Colour",
                                               glow ? engine::Shading::Unlit : engine::Shading::Lit);
        m->SetColor(c);
    }
    return m;
}
}  // namespace

GameObject* ModelKitTarnwick::Node(GameObject* parent, const std::string& name, const glm::vec3& position,
                                   const glm::vec3& euler) {
    GameObject* g = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    g->transform().SetLocalPosition(position);
    g->transform().SetLocalEulerAngles(euler);
    return g;
}

engine::MeshRenderer* ModelKitTarnwick::Part(GameObject* parent, const std::string& name, Shape shape,
                                             const glm::vec3& position, const glm::vec3& size, const glm::vec4& colour,
                                             const glm::vec3& euler) {
    GameObject* g = Node(parent, name, position, euler);
    g->transform().SetLocalScale(size);
    auto* r = g->AddComponent<engine::MeshRenderer>();
    r->SetMesh(MeshOf(shape));
    r->SetLods(StandInsOf(r->mesh()));
    r->SetSharedMaterial(ColourMaterial(colour));
    return r;
}

std::shared_ptr<engine::Mesh> ModelKitTarnwick::MeshOf(Shape shape) {
    // Coarse tessellation: parts are small on screen, and the software rasteriser
    // shades vertices on the calling thread.
    static const std::shared_ptr<engine::Mesh> meshes[] = {
        engine::Mesh::Box(),        engine::Mesh::Sphere(10, 6), engine::Mesh::Capsule(10),
        engine::Mesh::Cylinder(10), engine::Mesh::Cone(10),      engine::Mesh::Quad(), engine::Mesh::Plane(),
    };
    return meshes[static_cast<int>(shape)];
}

std::vector<engine::MeshRenderer::Lod> ModelKitTarnwick::StandInsOf(const std::shared_ptr<engine::Mesh>& mesh) {
    struct StandIns {
        Shape shape;
        std::shared_ptr<engine::Mesh> nearer, farther;
    };
    // Farther still, a capsule is a square column of its height.
    static const StandIns table[] = {
        {Shape::Sphere, engine::Mesh::Sphere(6, 3), engine::Mesh::Sphere(4, 2)},
        {Shape::Capsule, engine::Mesh::Capsule(5), engine::Mesh::Cylinder(4)},
        {Shape::Cylinder, engine::Mesh::Cylinder(6), engine::Mesh::Cylinder(4)},
        {Shape::Cone, engine::Mesh::Cone(6), engine::Mesh::Cone(4)},
    };
    for (const StandIns& t : table)
        if (mesh == MeshOf(t.shape)) return {{t.nearer, kNearRadii}, {t.farther, kFarRadii}};
    return {};
}

std::shared_ptr<engine::Material> ModelKitTarnwick::ColourMaterial(const glm::vec4& colour) { return Cached(colour, false); }
std::shared_ptr<engine::Material> ModelKitTarnwick::GlowMaterial(const glm::vec4& colour) { return Cached(colour, true); }

namespace {
bool Foldable(GameObject* g, const std::vector<const engine::Renderer*>& keep) {
    if (!g->activeSelf() || g->transform().childCount() > 0 || g->components().size() != 1) return false;
    auto* r = g->GetComponent<engine::MeshRenderer>();
    if (!r || !r->mesh() || r->sharedMaterials().size() != 1) return false;
    if (std::find(keep.begin(), keep.end(), r) != keep.end()) return false;
    const engine::Material& m = *r->sharedMaterial();
    return m.shading() == engine::Shading::Lit && !m.isTransparentQueue() && !m.mainTexture();
}

void Collect(GameObject& node, bool deep, const std::vector<const engine::Renderer*>& keep, std::vector<GameObject*>& out) {
    for (engine::Transform* c : node.transform().children()) {
        GameObject* g = c->gameObject();
        if (Foldable(g, keep))
            out.push_back(g);
        else if (deep && g->activeSelf())
            Collect(*g, true, keep, out);
    }
}
}  // namespace

namespace {
// A merge's inputs, part by part: the versions of its full mesh and its two
// stand-ins (unique across meshes and edits), its placement and its colour.
struct MergeKey {
    std::vector<std::uint64_t> meshes;
    std::vector<float> numbers;
    bool operator<(const MergeKey& o) const { return std::tie(meshes, numbers) < std::tie(o.meshes, o.numbers); }
};
// The meshes of one merge, shared by every copy built alike while one lives
// (nothing edits a merged mesh): each copy of a model would otherwise hold
// its own identical vertices.
struct MergedMeshes {
    std::weak_ptr<engine::Mesh> full, nearer, farther;  // the stand-ins empty when no part has a coarser one
};
// A part's placement in the node's space, from the local poses in between:
// the same in every copy wherever the copy stands (a product through world
// space differs in its last bits from copy to copy).
glm::mat4 PlacementIn(const engine::Transform& node, const engine::Transform& part) {
    glm::mat4 m(1.0f);
    for (const engine::Transform* t = &part; t && t != &node; t = t->parent()) {
        const glm::mat3 r = glm::mat3_cast(t->localRotation());
        const glm::vec3 s = t->localScale();
        const glm::mat4 local(glm::vec4(r[0] * s.x, 0.0f), glm::vec4(r[1] * s.y, 0.0f), glm::vec4(r[2] * s.z, 0.0f),
                              glm::vec4(t->localPosition(), 1.0f));
        m = local * m;
    }
    return m;
}

std::map<MergeKey, MergedMeshes>& MergeCache() {
    static std::map<MergeKey, MergedMeshes> cache;
    return cache;
}
}  // namespace

void ModelKitTarnwick::MergeStatic(GameObject& node, bool deep, const std::vector<const engine::Renderer*>& keep) {
    std::vector<GameObject*> parts;
    Collect(node, deep, keep, parts);
    if (parts.size() < 2) return;
    struct Part {
        const engine::Mesh* full;
        const engine::Mesh* stand[2];  // near, far
        glm::mat4 place;
        glm::vec4 colour;
    };
    constexpr float kRadii[2] = {kNearRadii, kFarRadii};
    std::vector<Part> inputs;
    inputs.reserve(parts.size());
    MergeKey key;
    bool coarser = false;
    std::size_t size[3][2] = {};  // vertices and indices of the full, near and far merge
    for (GameObject* g : parts) {
        auto* r = g->GetComponent<engine::MeshRenderer>();
        Part p{r->mesh().get(), {r->mesh().get(), r->mesh().get()}, PlacementIn(node.transform(), g->transform()),
               r->sharedMaterial()->color()};
        // The merged stand-ins: each part's own stand-in at that distance, or its mesh.
        for (int l = 0; l < 2; ++l) {
            for (const auto& own : r->lods())
                if (own.radii <= kRadii[l]) p.stand[l] = own.mesh.get();
            coarser |= p.stand[l] != p.full;
        }
        const engine::Mesh* used[3] = {p.full, p.stand[0], p.stand[1]};
        for (int m = 0; m < 3; ++m) {
            key.meshes.push_back(used[m]->version());
            size[m][0] += used[m]->vertices().size();
            size[m][1] += used[m]->indices().size();
        }
        key.numbers.insert(key.numbers.end(), &p.place[0][0], &p.place[0][0] + 16);
        key.numbers.insert(key.numbers.end(), &p.colour[0], &p.colour[0] + 4);
        inputs.push_back(p);
    }

    auto& cache = MergeCache();
    std::shared_ptr<engine::Mesh> mesh, nearer, farther;
    if (auto it = cache.find(key); it != cache.end()) {
        mesh = it->second.full.lock();
        nearer = it->second.nearer.lock();
        farther = it->second.farther.lock();
    }
    // Stand-ins only where some part has a coarser one (else the full mesh serves at every distance).
    if (!mesh || (coarser && (!nearer || !farther))) {
        mesh = std::make_shared<engine::Mesh>("Merged");
        mesh->Reserve(size[0][0], size[0][1]);
        for (const Part& p : inputs) mesh->Append(*p.full, p.place, p.colour);
        nearer = farther = nullptr;
        if (coarser) {
            nearer = std::make_shared<engine::Mesh>("Merged near");
            farther = std::make_shared<engine::Mesh>("Merged far");
            nearer->Reserve(size[1][0], size[1][1]);
            farther->Reserve(size[2][0], size[2][1]);
            for (const Part& p : inputs) {
                nearer->Append(*p.stand[0], p.place, p.colour);
                farther->Append(*p.stand[1], p.place, p.colour);
            }
        }
        // Merges of copies no longer alive are forgotten.
        std::erase_if(cache, [](const auto& e) { return e.second.full.expired(); });
        cache[std::move(key)] = {mesh, nearer, farther};
    }
    for (GameObject* g : parts) engine::DestroyImmediate(g);
    auto* merged = Node(&node, "Merged", {0, 0, 0})->AddComponent<engine::MeshRenderer>();
    merged->SetMesh(std::move(mesh));
    if (coarser) merged->SetLods({{std::move(nearer), kNearRadii}, {std::move(farther), kFarRadii}});
    merged->SetSharedMaterial(ColourMaterial(glm::vec4(1.0f)));
}

void ModelKitTarnwick::MergeModel(GameObject& root, const std::vector<const engine::Renderer*>& keep) {
    std::vector<GameObject*> nodes{&root};
    for (std::size_t i = 0; i < nodes.size(); ++i)
        for (engine::Transform* c : nodes[i]->transform().children())
            if (c->childCount() > 0) nodes.push_back(c->gameObject());
    for (GameObject* n : nodes) MergeStatic(*n, false, keep);
}

void ModelKitTarnwick::RegisterAll() {
    KitAnimationSetsTarnwick::Register();  // before the models, which start playing a set
    CharacterModelsTarnwick::Register();
    PetModelsTarnwick::Register();
    ItemModelsTarnwick::Register();
    BotTemplatesTarnwick::Register();
    PlayerTemplateTarnwick::Register();
    ModelPictureRendererTarnwick::Install();  // the screens' pictures of these models
}
