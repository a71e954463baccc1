/*
 * Forwards static navigation queries to the mesh data of the active surface. The surface is looked
 * up afresh on each call, so no pointer is kept here across a level change. With no surface, a
 * query fills its optional output with a NoMesh failure.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationWorld.h"

namespace engine {

namespace {
// Null means no active surface; a surface whose build failed still gives its data, which reports
// NoMesh itself.
const NavMeshData* Active() {
    const NavMeshSurface* s = NavigationWorld::Current().activeSurface();
    return s ? &s->data() : nullptr;
}
}  // namespace

bool NavMesh::SamplePosition(const glm::vec3& source, NavMeshHit* hit, float maxDistance, int areaMask) {
    if (const NavMeshData* d = Active()) return d->SamplePosition(source, hit, maxDistance, areaMask);
    if (hit) *hit = NavMeshHit{{0, 0, 0}, {0, 0, 0}, 0, 0, false, NavMeshStatus::Failure(NavMeshStatus::NoMesh)};
    return false;
}

bool NavMesh::Raycast(const glm::vec3& source, const glm::vec3& target, NavMeshHit* hit, int areaMask) {
    if (const NavMeshData* d = Active()) return d->Raycast(source, target, hit, areaMask);
    // A failed ray counts as blocked at its start, so a caller that tests only the result does not
    // take it for a clear line.
    if (hit) *hit = NavMeshHit{source, {0, 0, 0}, 0, 0, true, NavMeshStatus::Failure(NavMeshStatus::NoMesh)};
    return true;
}

bool NavMesh::CalculatePath(const glm::vec3& source, const glm::vec3& target, int areaMask, NavMeshPath* path) {
    if (const NavMeshData* d = Active()) return d->CalculatePath(source, target, areaMask, path);
    if (path) {
        path->ClearCorners();
        path->query = NavMeshStatus::Failure(NavMeshStatus::NoMesh);
    }
    return false;
}

std::uint64_t NavMesh::ActiveGeometryId() {
    const NavMeshData* d = Active();
    return d ? d->geometryId() : 0;
}

}  // namespace engine
