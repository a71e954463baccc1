#include "content/models/ModelKitTarnwick.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "content/models/BotTemplatesTarnwick.h"
#include "content/models/CharacterModelsTarnwick.h"
#include "content/models/KitAnimationSetsTarnwick.h"
#include "content/models/ItemModelsTarnwick.h"
#include "content/models/ModelPictureRendererTarnwick.h"
#include "content/models/PetModelsTarnwick.h"
#include "content/models/PlayerTemplateTarnwick.h"
#include "engine/core/GameObject.h"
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

void ModelKitTarnwick::MergeStatic(GameObject& node, bool deep, const std::vector<const engine::Renderer*>& keep) {
    std::vector<GameObject*> parts;
    Collect(node, deep, keep, parts);
    if (parts.size() < 2) return;
    auto mesh = std::make_shared<engine::Mesh>("Merged");
    // The merged stand-ins: each part's own stand-in at that distance, or its mesh.
    std::vector<engine::MeshRenderer::Lod> lods = {{std::make_shared<engine::Mesh>("Merged near"), kNearRadii},
                                                   {std::make_shared<engine::Mesh>("Merged far"), kFarRadii}};
    bool coarser = false;
    glm::mat4 toNode = node.transform().worldToLocalMatrix();
    for (GameObject* g : parts) {
        auto* r = g->GetComponent<engine::MeshRenderer>();
        const glm::mat4 m = toNode * g->transform().localToWorldMatrix();
        const glm::vec4 colour = r->sharedMaterial()->color();
        mesh->Append(*r->mesh(), m, colour);
        for (auto& lod : lods) {
            const engine::Mesh* stand = r->mesh().get();
            for (const auto& own : r->lods())
                if (own.radii <= lod.radii) stand = own.mesh.get();
            coarser |= stand != r->mesh().get();
            lod.mesh->Append(*stand, m, colour);
        }
    }
    for (GameObject* g : parts) engine::DestroyImmediate(g);
    auto* merged = Node(&node, "Merged", {0, 0, 0})->AddComponent<engine::MeshRenderer>();
    merged->SetMesh(std::move(mesh));
    if (coarser) merged->SetLods(std::move(lods));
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
