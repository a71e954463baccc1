#pragma once
#include <cstdint>

namespace engine {

// A crowd agent of one NavMeshData: its slot plus the generation the slot had
// when the agent was added. Removing the agent (or rebuilding the mesh) ages
// the slot, so an old id is refused rather than steering whoever took the slot.
// The zero id (the default) is null.
struct NavMeshAgentId {
    int index1 = 0;             // crowd slot + 1; 0 is null
    std::uint32_t generation = 0;

    bool IsNull() const { return index1 == 0; }
    bool operator==(const NavMeshAgentId&) const = default;
};

}  // namespace engine
