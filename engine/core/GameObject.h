#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Contract.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class Prefab;
class Behaviour;

// One address per component type, the key GetComponent keeps its answers by
// (read-only: nothing is stored in it).
template <class T>
inline constexpr char kComponentTypeKey = 0;

// A scene object: name, tag, layer (0-31), active flag, a Transform and the
// components it owns. Created with Create() and owned by the engine; freed by
// Destroy (at the end of the frame) or when its scene unloads.
class GameObject final : public Object {
public:
    // A new object in the scene that receives new objects (the scene being
    // built, else the active scene) of the current engine, or under parent
    // (in parent's engine) when given.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    // [Limit: 0..31] A layer outside is refused with an error line; the layer stays.
    void SetLayer(int layer);
    // Counts layer changes of every object: unchanged between two reads, no
    // object changed its layer in between.
    static std::uint64_t layerChanges();
    // Counts changes of every object that can alter what a walk of the
    // hierarchy finds: activation, enabling, components added, marked for
    // destruction or removed, sibling order (re-parenting and motion show in
    // Transform::latestVersion). Unchanged between two reads, none happened.
    static std::uint64_t hierarchyChanges();

    bool activeSelf() const { return activeSelf_; }
    // Active itself and all its ancestors; always false for templates.
    bool activeInHierarchy() const { return activeInHierarchy_ && !isAsset_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const;
    // A dormant template object (held by a Prefab, never updated).
    bool isAsset() const { return isAsset_; }
    // Destroy has been called; the object goes at the end of the frame.
    bool isDestroyPending() const { return destroyPending_; }
    const Prefab* sourcePrefab() const { return sourcePrefab_; }

    // Null (with an error line) once the object has been destroyed: an
    // OnDestroy must not give a going object new parts.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        ENGINE_FAIL_IF_V(destroyed_, nullptr, "cannot add a component to '{}': it has been destroyed", name_);
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = owned.get();
        if constexpr (std::is_base_of_v<Behaviour, T>) {
            SetCallbackFlags(raw, !std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>,
                             !std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>,
                             !std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>);
        }
        Attach(std::move(owned));
        return raw;
    }

    // The first live component that is a T, or null. Answers are kept per
    // type until a component is added, marked for destruction or removed, so
    // asking again (a layout pass over every widget, every frame) costs a
    // short pointer search instead of a failing dynamic_cast per component.
    template <class T>
    T* GetComponent() const {
        const void* key = &kComponentTypeKey<T>;
        for (const auto& [k, found] : found_)
            if (k == key) return static_cast<T*>(found);  // stored from a T* below
        T* result = nullptr;
        for (auto& c : components_)
            if (!c->destroyPending_)
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    result = t;
                    break;
                }
        found_.emplace_back(key, const_cast<void*>(static_cast<const void*>(result)));
        return result;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyPending_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // First active object with this name, in any loaded scene; null when none.
    static GameObject* Find(const std::string& name);

private:
    friend class Engine;
    friend class Transform;
    friend class Prefab;
    friend class SceneManager;
    friend class Scene;
    friend class Behaviour;
    friend void DestroyImmediate(GameObject* object);

    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> c);
    // Drops GetComponent's kept answers; called on every change to components_ or their pending marks.
    void ForgetFound() const {
        found_.clear();
        CountHierarchyChange();
    }
    static void CountHierarchyChange();
    // Which per-frame callbacks the concrete class overrides.
    static void SetCallbackFlags(Behaviour* b, bool update, bool fixedUpdate, bool lateUpdate);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (!c->destroyPending_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* c : transform_.children())
            c->gameObject()->CollectInChildren<T>(out, includeInactive);
    }
    // Brings every behaviour of this object (and, when deep, its subtree) to
    // the lifecycle state its active and enabled flags ask for.
    void RefreshLifecycle(bool deep);
    void RecomputeActive();
    void SetSceneOfSubtree(Scene* scene);
    void RefreshBehaviour(Behaviour* b);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool isAsset_ = false;
    bool constructing_ = false;  // built inside a construction scope; callbacks wait for its end
    bool destroyPending_ = false;
    bool destroyed_ = false;
    Scene* scene_ = nullptr;  // scene of its root; null for templates
    const Prefab* sourcePrefab_ = nullptr;
    std::size_t storeIndex_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    // GetComponent's answers: type key -> the T* found (null: none), stored
    // as void* and cast back by the same T that stored it (T may be an
    // interface beside Component).
    mutable std::vector<std::pair<const void*, void*>> found_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>() : nullptr;
}

// Deferred to the end of the frame. Null is ignored.
void Destroy(GameObject* object);
void Destroy(Component* component);
// At once, with OnDisable and OnDestroy. Not for an object (or the parent of
// one) whose callback or coroutine is running: that stops a debug build, and
// a release build logs it and destroys the object at the end of the frame.
void DestroyImmediate(GameObject* object);

}  // namespace engine
