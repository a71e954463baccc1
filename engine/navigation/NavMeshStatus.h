#pragma once
#include <string>

namespace engine {

// The full answer of a navigation query, after Detour's own status: it
// succeeded or failed, and detail bits say why a result is short or what was
// wrong. A failed query's other outputs are empty (never left-over values).
struct NavMeshStatus {
    enum Detail : unsigned {
        None = 0,
        PartialResult = 1u << 0,   // the target cannot be reached: the result ends at the closest point found
        OutOfNodes = 1u << 1,      // the search ran out of nodes (NavMeshBuildSettings::searchNodes) and stopped early
        BufferTooSmall = 1u << 2,  // the route had more polygons or corners than a result holds; the rest was cut
        InvalidParam = 1u << 3,    // a parameter was unusable (not finite, a negative distance, an unknown id)
        TargetOffMesh = 1u << 4,   // the target is not on the mesh: the result heads for the nearest mesh point
        SourceOffMesh = 1u << 5,   // the source is not on the mesh (nothing near it on the areas of the mask)
        NoMesh = 1u << 6,          // no built navigation mesh to ask
        LibraryFailure = 1u << 7,  // Detour refused the call for a reason of its own
    };

    bool failed = true;
    unsigned detail = None;  // Detail bits, any number of them

    static NavMeshStatus Success(unsigned d = None) { return {false, d}; }
    static NavMeshStatus Failure(unsigned d) { return {true, d}; }
    bool succeeded() const { return !failed; }
    bool Has(Detail d) const { return (detail & d) != 0; }

    // "succeeded" or "failed", then the detail names: "succeeded (partial result, out of nodes)".
    std::string ToString() const {
        static const struct {
            Detail bit;
            const char* name;
        } names[] = {{PartialResult, "partial result"}, {OutOfNodes, "out of nodes"},
                     {BufferTooSmall, "buffer too small"}, {InvalidParam, "invalid parameter"},
                     {TargetOffMesh, "target off the mesh"}, {SourceOffMesh, "source off the mesh"},
                     {NoMesh, "no mesh"}, {LibraryFailure, "library failure"}};
        std::string s = failed ? "failed" : "succeeded";
        std::string d;
        for (const auto& n : names)
            if (Has(n.bit)) d += (d.empty() ? "" : ", ") + std::string(n.name);
        return d.empty() ? s : s + " (" + d + ")";
    }
};

}  // namespace engine
