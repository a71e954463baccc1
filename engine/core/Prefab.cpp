/*
 * Turns builder functions into object trees: one cached template per Prefab, or a fresh tree for
 * each copy. Instantiate takes only the root's name, local placement, layer, tag and active flag
 * from the original; the rest comes from running the builder again, so later edits to the
 * original's children or components do not reach the copy. Each root keeps a pointer to its
 * Prefab, which is how a copy can itself be copied.
 */
#include "engine/core/Prefab.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {
// A copy under a parent is built in the parent's engine, whichever is current.
Engine& EngineFor(const Transform* parent) {
    Engine* e = parent ? parent->gameObject()->engine() : nullptr;
    return e ? *e : Engine::Get();
}
}  // namespace

Prefab::Prefab(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}
Prefab::~Prefab() = default;

GameObject* Prefab::Template() {
    if (GameObject* t = template_.Get()) return t;
    // The template is built in whichever engine is current at the first call, while Build follows
    // the parent's engine.
    Engine& e = Engine::Get();
    GameObject* root = nullptr;
    e.BeginAssetBuild();
    {
        // The inner block closes this scope before EndAssetBuild, so the work done at its end
        // still falls inside the asset build.
        ConstructionScope scope;
        root = GameObject::Create(name_);
        root->sourcePrefab_ = this;
        if (builder_) builder_(*root);
    }
    e.EndAssetBuild();
    template_ = Handle<GameObject>(root);
    return root;
}

GameObject* Prefab::Build(Transform* parent) const {
    Engine::CurrentScope current(EngineFor(parent));
    ConstructionScope scope;
    GameObject* root = GameObject::Create(name_, parent);
    root->sourcePrefab_ = this;
    if (builder_) builder_(*root);
    return root;
}

GameObject* Instantiate(Prefab& prefab, Transform* parent) { return Instantiate(prefab.Template(), parent); }

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    const Prefab* p = original->sourcePrefab();
    if (!p) {
        Debug::LogError("Instantiate: '{}' is neither a template nor a copy of one", original->name());
        return nullptr;
    }
    // Held around Build's own scope so that construction stays open until the settings below are
    // copied too.
    Engine::CurrentScope current(EngineFor(parent));
    ConstructionScope scope;
    GameObject* copy = p->Build(parent);
    // The suffix is added to the original's current name, so a copy of "Crate(Clone)" is called
    // "Crate(Clone)(Clone)".
    copy->SetName(original->name() + "(Clone)");
    const Transform& t = original->transform();
    copy->transform().SetLocalPosition(t.localPosition());
    copy->transform().SetLocalRotation(t.localRotation());
    copy->transform().SetLocalScale(t.localScale());
    copy->SetLayer(original->layer());
    copy->SetTag(original->tag());
    copy->SetActive(original->activeSelf());
    return copy;
}

PrefabRegistry::PrefabRegistry() = default;
PrefabRegistry::~PrefabRegistry() = default;

void Prefab::SetBuilder(Builder builder) {
    builder_ = std::move(builder);
    template_.Reset();
}

Prefab* PrefabRegistry::Add(std::string name, Prefab::Builder builder) {
    if (auto it = prefabs_.find(name); it != prefabs_.end()) {
        // The existing Prefab is kept, so pointers handed out by an earlier Add stay valid.
        it->second->SetBuilder(std::move(builder));
        return it->second.get();
    }
    auto p = std::make_unique<Prefab>(name, std::move(builder));
    Prefab* raw = p.get();
    prefabs_[name] = std::move(p);
    return raw;
}

Prefab* PrefabRegistry::Find(const std::string& name) const {
    auto it = prefabs_.find(name);
    return it == prefabs_.end() ? nullptr : it->second.get();
}

Prefab* PrefabRegistry::Register(std::string name, Prefab::Builder builder) {
    return Engine::Get().prefabs().Add(std::move(name), std::move(builder));
}
Prefab* PrefabRegistry::Get(const std::string& name) { return Engine::Get().prefabs().Find(name); }
GameObject* PrefabRegistry::GetTemplate(const std::string& name) {
    Prefab* p = Get(name);
    return p ? p->Template() : nullptr;
}

}  // namespace engine
