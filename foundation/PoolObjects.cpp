/*
 * Serves spawn requests from a queue of idle copies per template name, and instantiates the
 * template when the queue has no live copy. Every spawn goes through Take, which registers the
 * template if needed, then places the copy and calls OnSpawn. DestroyObject closes the loop by
 * queueing the copy under the name it was created from.
 */
#include "foundation/PoolObjects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"

namespace FerroExtension::Common {

bool PoolObjects::HasPrefabInPool(const std::string& name) const {
    auto it = prefabPool.find(name);
    // A handle whose template was destroyed tests false, so Take registers the new prefab over it.
    return it != prefabPool.end() && it->second;
}

void PoolObjects::AddToPool(RecylableObject* newObject) {
    if (!newObject) return;
    prefabPool[newObject->gameObject()->name()] = engine::Handle<RecylableObject>(newObject);
}

RecylableObject* PoolObjects::GetPrefab(const std::string& prefabName) const {
    auto it = prefabPool.find(prefabName);
    return it == prefabPool.end() ? nullptr : it->second.Get();
}

RecylableObject* PoolObjects::GetNewObject(const std::string& prefabName) {
    if (auto it = instantiatedObjects.find(prefabName); it != instantiatedObjects.end()) {
        auto& queue = it->second;
        while (!queue.empty()) {
            RecylableObject* idle = queue.front().Get();
            queue.pop_front();
            // Copies destroyed while idle leave dead handles behind; they are dropped until a live
            // one turns up.
            if (!idle) continue;
            idle->gameObject()->SetActive(true);
            return idle;
        }
    }
    RecylableObject* templ = GetPrefab(prefabName);
    if (!templ) return nullptr;
    // Same position and rotation as the template, no parent.
    RecylableObject* copy = engine::Instantiate<RecylableObject>(templ, nullptr);
    if (!copy) return nullptr;
    // DestroyObject picks the queue by this name, so it must equal the key used here.
    copy->SetOriginalName(prefabName);
    return copy;
}

RecylableObject* PoolObjects::Take(RecylableObject* prefab) {
    if (!prefab) return nullptr;
    const std::string& name = prefab->gameObject()->name();
    // The first live template under a name wins: another prefab with the same name yields copies
    // of the first.
    if (!HasPrefabInPool(name)) AddToPool(prefab);
    return GetNewObject(name);
}

RecylableObject* PoolObjects::SpawnObject(RecylableObject* prefab, engine::Transform* parent) {
    RecylableObject* copy = Take(prefab);
    if (!copy) return nullptr;
    if (parent) copy->transform().SetParent(parent, true);
    copy->gameObject()->SetActive(true);
    copy->transform().SetLocalPosition(glm::vec3(0.0f));
    // Comes after activation and placement, because overrides may read the position, as JumpIcon
    // does, or start coroutines.
    copy->OnSpawn();
    return copy;
}

RecylableObject* PoolObjects::SpawnObject(RecylableObject* prefab, const glm::vec3& position) {
    return SpawnAt(prefab, position, nullptr);
}

RecylableObject* PoolObjects::SpawnAt(RecylableObject* prefab, const glm::vec3& position, engine::Transform* parent) {
    RecylableObject* copy = Take(prefab);
    if (!copy) return nullptr;
    if (parent) copy->transform().SetParent(parent, true);
    copy->gameObject()->SetActive(true);
    copy->transform().SetPosition(position);
    copy->OnSpawn();
    return copy;
}

void PoolObjects::DestroyObject(RecylableObject* obj) {
    if (!obj) return;
    // Nothing here looks for duplicates; RecylableObject::Recyle clears its flag first, so one
    // spawn is queued once.
    instantiatedObjects[obj->OriginalName()].push_back(engine::Handle<RecylableObject>(obj));
    obj->gameObject()->SetActive(false);
    obj->transform().SetParent(&transform(), true);
}

}  // namespace FerroExtension::Common
