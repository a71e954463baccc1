/*
 * Passes door changes and queries on to the surface found through the object's parents. No state
 * is kept here: without a surface, SetOpen does nothing and isOpen answers false.
 */
#include "engine/navigation/NavMeshDoorArea.h"

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshSurface.h"

namespace engine {

void NavMeshDoorArea::SetOpen(bool open) {
    if (NavMeshSurface* s = GetComponentInParent<NavMeshSurface>()) s->SetDoorOpen(doorIndex, open);
}

bool NavMeshDoorArea::isOpen() const {
    const NavMeshSurface* s = GetComponentInParent<NavMeshSurface>();
    return s && s->data().IsDoorOpen(doorIndex);
}

}  // namespace engine
