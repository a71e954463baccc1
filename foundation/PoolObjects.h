#pragma once
#include <deque>
#include <glm/vec3.hpp>
#include <string>
#include <unordered_map>

#include "engine/core/Handle.h"
#include "foundation/RecylableObject.h"
#include "foundation/Singleton.h"

namespace engine {
class Transform;
}

namespace FerroExtension::Common {

// Hands out copies of templates and takes them back, keyed by the template's
// object name (not its identity). Owns its idle copies: inactive children of
// its own object, first in, first out.
class PoolObjects : public Singleton<PoolObjects> {
public:
    // Registered templates and idle copies by template name. A template or copy
    // destroyed behind the pool's back reads as absent.
    std::unordered_map<std::string, engine::Handle<RecylableObject>> prefabPool;
    std::unordered_map<std::string, std::deque<engine::Handle<RecylableObject>>> instantiatedObjects;

    bool HasPrefabInPool(const std::string& name) const;
    // Registers newObject as the template for its object name (callers test first).
    void AddToPool(RecylableObject* newObject);
    RecylableObject* GetPrefab(const std::string& prefabName) const;
    // The idle copy at the head of the queue (activated), else a new copy of
    // the registered template, else null.
    RecylableObject* GetNewObject(const std::string& prefabName);

    // Under parent (when given) at local position zero.
    RecylableObject* SpawnObject(RecylableObject* prefab, engine::Transform* parent);
    // At a world position; the parent does not change.
    RecylableObject* SpawnObject(RecylableObject* prefab, const glm::vec3& position);
    template <class T>
    T* SpawnObject(RecylableObject* prefab, engine::Transform* parent) {
        RecylableObject* copy = SpawnObject(prefab, parent);
        return copy ? copy->GetComponent<T>() : nullptr;
    }
    template <class T>
    T* SpawnObject(RecylableObject* prefab, const glm::vec3& position, engine::Transform* parent) {
        RecylableObject* copy = SpawnAt(prefab, position, parent);
        return copy ? copy->GetComponent<T>() : nullptr;
    }

    // Back to its queue at once (no check of IsAvailable).
    void DestroyObject(RecylableObject* obj);

private:
    RecylableObject* Take(RecylableObject* prefab);
    RecylableObject* SpawnAt(RecylableObject* prefab, const glm::vec3& position, engine::Transform* parent);
};

}  // namespace FerroExtension::Common
