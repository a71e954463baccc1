#pragma once
#include <string>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

// Anything attached to a GameObject. Owned by its GameObject; the pointer to
// it is valid until the object or the component is destroyed.
class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    Transform* transformPtr() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Behaviours answer true; the engine drives their lifecycle.
    virtual bool IsBehaviour() const { return false; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool destroyPending_ = false;
};

}  // namespace engine

// The member templates above are defined with GameObject; pulling it in here
// makes every user of Component see them (a declaration alone links in Debug
// and fails in Release).
#include "engine/core/GameObject.h"
