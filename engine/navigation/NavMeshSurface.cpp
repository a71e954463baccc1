/*
 * Hands the collected sources and settings to the mesh data for building, and joins or leaves the
 * navigation world as the component is enabled or disabled.
 */
#include "engine/navigation/NavMeshSurface.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavigationWorld.h"

namespace engine {

NavMeshSurface::NavMeshSurface() : data_(std::make_unique<NavMeshData>()) {}
NavMeshSurface::~NavMeshSurface() = default;

bool NavMeshSurface::BuildNavMesh() {
    if (data_->Build(sources_, settings)) return true;
    Debug::LogError("navigation mesh of {}: {}", name(), data_->error());
    return false;
}

void NavMeshSurface::SetDoorOpen(int doorIndex, bool open) { data_->SetDoorOpen(doorIndex, open); }

// The mesh may be built after this: activeSurface() checks for a built one at each call.
void NavMeshSurface::OnEnable() { NavigationWorld::Of(*this).AddSurface(this); }

void NavMeshSurface::OnDisable() { NavigationWorld::Of(*this).RemoveSurface(this); }

}  // namespace engine
