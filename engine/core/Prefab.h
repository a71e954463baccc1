#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Handle.h"

namespace engine {

class GameObject;
class Transform;

// A named template: a builder that constructs a fresh object tree on a root
// it is given. Every setting of a template (its "scene data") belongs in the
// builder; callbacks of a built tree run only after the builder returns.
class Prefab {
public:
    using Builder = std::function<void(GameObject& root)>;
    Prefab(std::string name, Builder builder);
    ~Prefab();

    const std::string& name() const { return name_; }
    // The dormant template object (built on first use, never updated): the
    // object that data and the pool hold as "the template".
    GameObject* Template();
    // A fresh tree under parent (or a root in the receiving scene).
    GameObject* Build(Transform* parent) const;
    // Replaces the builder; the next Template() builds anew. Copies and the old
    // template keep pointing at this Prefab, so it is never destroyed while the
    // engine runs.
    void SetBuilder(Builder builder);

private:
    std::string name_;
    Builder builder_;
    Handle<GameObject> template_;
};

// Templates by name, for data that names them. One per engine.
class PrefabRegistry {
public:
    PrefabRegistry();
    ~PrefabRegistry();
    // A second Add of a name gives that Prefab the new builder.
    Prefab* Add(std::string name, Prefab::Builder builder);
    Prefab* Find(const std::string& name) const;

    // On the current engine.
    static Prefab* Register(std::string name, Prefab::Builder builder);
    static Prefab* Get(const std::string& name);
    // The template object of that name, or null.
    static GameObject* GetTemplate(const std::string& name);

private:
    std::map<std::string, std::unique_ptr<Prefab>> prefabs_;
};

// A copy of a template: same name plus "(Clone)", local placement, layer,
// tag and active flag as the original, under parent (no parent: a root of the
// receiving scene). The original must be a template object or an object built
// from one; anything else yields null with an error line.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(Prefab& prefab, Transform* parent = nullptr);

// The copy's component of the same type and position as `original`.
template <class T>
T* Instantiate(const T* original, Transform* parent = nullptr);

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Instantiate(const T* original, Transform* parent) {
    if (!original || !original->gameObject()) return nullptr;
    const GameObject* src = original->gameObject();
    std::size_t index = 0;
    for (; index < src->components().size(); ++index)
        if (src->components()[index].get() == original) break;
    GameObject* copy = Instantiate(src, parent);
    if (!copy || index >= copy->components().size()) return nullptr;
    return dynamic_cast<T*>(copy->components()[index].get());
}
}  // namespace engine
