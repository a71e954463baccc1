#include "foundation/RecylableObject.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "foundation/PoolObjects.h"

namespace FerroExtension::Common {

void RecylableObject::OnSpawn() {
    isAvailabe = true;
    if (isAutoRecyle) StartCoroutine(AutoRecyle());
}

engine::Coroutine RecylableObject::AutoRecyle() {
    co_await engine::WaitForSeconds{timeAutoRecyle};
    Recyle();
}

void RecylableObject::Recyle() {
    if (!isAvailabe) return;
    isAvailabe = false;
    if (PoolObjects* pool = PoolObjects::Ins()) {
        pool->DestroyObject(this);
    } else {
        // No pool to return to: park the copy instead of leaving it in play.
        engine::Debug::LogError("'{}' was recycled with no pool in the scene", gameObject()->name());
        gameObject()->SetActive(false);
    }
}

}  // namespace FerroExtension::Common
