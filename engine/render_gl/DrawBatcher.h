#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/CameraPass.h"
#include "engine/render/Mesh.h"
#include "engine/render_gl/GlRenderTunables.h"

namespace engine {

class Texture2D;

// Plans a pass's opaque draws so that items needing the same GL state are
// drawn with one call: their vertices are moved to world space (positions by
// the item's matrix, normals by its normal matrix, left unnormalised as the
// shader normalises them) and tinted by the material colour, so the batch is
// drawn with an identity model matrix and a white material colour.
//
// Only items that write depth and do not blend are merged: their picture does
// not depend on drawing order. A batch is drawn where its first member was;
// members keep their order inside it. Groups never span queues.
class DrawBatcher {
public:
    // One thing to draw, in order: a lone item, or a batch whose material
    // state is that of items[item].
    struct Step {
        int item = 0;
        bool batched = false;
        std::uint32_t firstIndex = 0, indexCount = 0;
        int members = 1;
    };

    // A batch is closed at this many vertices, so the rasteriser can be
    // handed the frame in parts.
    explicit DrawBatcher(std::size_t maxBatchVertices = GlRenderTunables::kMaxBatchVertices);

    void Plan(const std::vector<DrawItem>& items);

    const std::vector<Step>& steps() const { return steps_; }
    // Every batch's vertices and indices (indices into vertices()).
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }

private:
    // The part of the packed material state a merged draw sets (the colour
    // goes into the vertices); equal keys draw identically.
    struct Key {
        int queue = 0;
        int variant = 0;  // MaterialState::variant
        const Texture2D* texture = nullptr;
        bool cull = true, lit = true;
        float cutoff = 0.0f;
        bool operator==(const Key&) const = default;
    };
    struct Group {
        Key key;
        std::vector<int> members;
        std::size_t vertexCount = 0;
    };

    static bool Mergeable(const DrawItem& item, Key& key);
    void Append(const DrawItem& item);

    std::size_t maxBatchVertices_;
    std::vector<Group> groups_;
    std::vector<int> groupOf_;  // per item; -1: drawn alone
    std::vector<Step> steps_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace engine
