/*
 * Plans how to draw a list of items with fewer draw calls by merging compatible meshes into shared
 * vertex and index arrays. Plan first sorts mergeable items into groups by key and vertex budget,
 * then walks the items again to emit steps: a batch where its first member stood, a single draw
 * for everything else. Append bakes each member's transform and colour into its vertices, since a
 * batch is drawn as one. Each Plan call discards the previous plan.
 */
#include "engine/render_gl/DrawBatcher.h"

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace engine {

DrawBatcher::DrawBatcher(std::size_t maxBatchVertices) : maxBatchVertices_(maxBatchVertices) {}

bool DrawBatcher::Mergeable(const DrawItem& item, Key& key) {
    const MaterialState& m = item.material->state();
    // Blending or not writing depth makes the picture depend on order.
    if (m.blend || !m.depthWrite) return false;
    key.queue = item.queue;
    key.variant = m.variant;
    const Texture2D* tex = m.baseMap;
    // An empty texture counts as none, so such items can share a batch with untextured ones.
    key.texture = tex && tex->width() > 0 && tex->height() > 0 ? tex : nullptr;
    key.cull = m.cull;
    key.lit = m.lit;
    // Without alpha testing the cutoff has no effect, so differing values must not split a batch.
    key.cutoff = m.variant & MaterialState::kAlphaTest ? m.cutoff : 0.0f;
    return true;
}

void DrawBatcher::Plan(const std::vector<DrawItem>& items) {
    groups_.clear();
    groupOf_.assign(items.size(), -1);
    steps_.clear();
    vertices_.clear();
    indices_.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        Key key;
        if (!items[i].mesh || !Mergeable(items[i], key)) continue;
        std::size_t n = items[i].mesh->vertices().size();
        int found = -1;
        for (std::size_t g = 0; g < groups_.size(); ++g) {
            Group& group = groups_[g];
            // With a limit of 100, matching meshes of 60, 50 and 30 vertices give groups {60, 30}
            // and {50}: a full group is passed over, not closed. A mesh above the limit still
            // opens a group and ends up drawn singly.
            if (group.key == key && group.vertexCount + n <= maxBatchVertices_) {
                found = static_cast<int>(g);
                break;
            }
        }
        if (found < 0) {
            found = static_cast<int>(groups_.size());
            groups_.push_back(Group{key, {}, 0});
        }
        groups_[found].members.push_back(static_cast<int>(i));
        groups_[found].vertexCount += n;
        groupOf_[i] = found;
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        int g = groupOf_[i];
        // Items without a mesh or a partner also get a step, so no item is dropped from the plan.
        if (g < 0 || groups_[g].members.size() < 2) {
            steps_.push_back(Step{static_cast<int>(i)});
            continue;
        }
        const Group& group = groups_[g];
        // Later members move forward to the first one's place, which is allowed because Mergeable
        // admits only items that write depth and don't blend.
        if (group.members.front() != static_cast<int>(i)) continue;  // drawn with its batch
        Step step;
        step.item = static_cast<int>(i);
        step.batched = true;
        step.firstIndex = static_cast<std::uint32_t>(indices_.size());
        step.members = static_cast<int>(group.members.size());
        for (int member : group.members) Append(items[member]);
        step.indexCount = static_cast<std::uint32_t>(indices_.size()) - step.firstIndex;
        steps_.push_back(step);
    }
}

void DrawBatcher::Append(const DrawItem& item) {
    const Mesh& mesh = *item.mesh;
    const glm::mat4& model = item.localToWorld;
    // The inverse transpose keeps normals perpendicular to the surface under uneven scale; their
    // length can change and is not restored here.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
    const glm::vec4 tint = item.material->state().baseColor;
    // Taken before any vertex is added: after a mesh of 4 vertices, the next one's index 0 becomes
    // 4.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    for (const Vertex& v : mesh.vertices()) {
        Vertex& o = vertices_.emplace_back();
        o.position = glm::vec3(model * glm::vec4(v.position, 1.0f));
        o.normal = normalMatrix * v.normal;
        o.uv = v.uv;
        // The tint is not part of the key, so differently coloured items can share a batch only
        // because it is baked in here.
        o.color = v.color * tint;  // as the shader multiplies
    }
    for (std::uint32_t index : mesh.indices()) indices_.push_back(base + index);
}

}  // namespace engine
