#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshBuildSource.h"

namespace engine {

class NavMeshData;

// The navigation mesh of one level scene, built from the boxes given to it.
// While enabled it is the engine's active mesh (the latest enabled one wins).
class NavMeshSurface : public Behaviour {
public:
    NavMeshSurface();
    ~NavMeshSurface() override;

    NavMeshBuildSettings settings;

    void AddSource(const NavMeshBuildSource& source) { sources_.push_back(source); }
    void ClearSources() { sources_.clear(); }
    const std::vector<NavMeshBuildSource>& sources() const { return sources_; }
    // Builds from the sources; false (with data().error()) when nothing walkable results.
    bool BuildNavMesh();

    NavMeshData& data() { return *data_; }
    const NavMeshData& data() const { return *data_; }

    void SetDoorOpen(int doorIndex, bool open);

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<NavMeshBuildSource> sources_;
    std::unique_ptr<NavMeshData> data_;
};

}  // namespace engine
