/*
 * Flattens what a picture depends on into one run of 32-bit words, so asking whether it would
 * change is a vector comparison. The backend clears a key, sets its serial lookup, then adds the
 * frame settings, the passes in order and, for the screen, the UI. Materials and UI batches both
 * reach AddTexture. Words carry no tags, so keys compare meaningfully only when built by the same
 * calls in the same order. A new input that affects pixels must be added here, or an old picture
 * would be reused.
 */
#include "engine/render_gl/FrameKey.h"

#include <cstring>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/FramePacket.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

// Low half first: 0x500000007 is stored as 7, then 5.
void FrameKey::Add64(std::uint64_t w) {
    Add(static_cast<std::uint32_t>(w));
    Add(static_cast<std::uint32_t>(w >> 32));
}

// Copies raw bits, so 0.0 and -0.0 give different keys and a NaN matches the same NaN.
void FrameKey::AddFloats(const float* f, int n) {
    const std::size_t at = words_.size();
    words_.resize(at + static_cast<std::size_t>(n));
    std::memcpy(words_.data() + at, f, static_cast<std::size_t>(n) * sizeof(float));
}

// Null stops after two zero words; a texture's address is not zero, so the two forms differ from
// the start.
void FrameKey::AddTexture(const Texture2D* texture) {
    Add64(reinterpret_cast<std::uintptr_t>(texture));
    if (!texture) return;
    Add64(texture->version());
    Add(static_cast<std::uint32_t>(texture->width()));
    Add(static_cast<std::uint32_t>(texture->height()));
    // Filter in the low byte, wrap above it: values 1 and 2 pack to 1 + 512 = 513.
    Add(static_cast<std::uint32_t>(texture->filterMode) | static_cast<std::uint32_t>(texture->wrapMode) << 8);
    // A render texture's pixels are drawn on the GPU: its serial says which image it holds.
    if (texture->renderTexture()) Add64(serialOf_ ? serialOf_(context_, texture) : 0);
}

void FrameKey::AddFrame(const FramePacket& frame) {
    const RenderSettings& s = frame.settings;
    AddFloats(glm::value_ptr(s.skyTop), 3);
    AddFloats(glm::value_ptr(s.skyHorizon), 3);
    AddFloats(glm::value_ptr(s.skyBottom), 3);
    AddFloats(glm::value_ptr(s.ambientSky), 3);
    AddFloats(glm::value_ptr(s.ambientGround), 3);
    Add(s.land ? 1u : 0u);
    AddFloats(glm::value_ptr(s.landColor), 3);
    AddFloats(&s.landHeight, 1);
    AddFloats(glm::value_ptr(frame.toLight), 3);
    AddFloats(glm::value_ptr(frame.lightColor), 3);
    Add(static_cast<std::uint32_t>(frame.screenWidth));
    Add(static_cast<std::uint32_t>(frame.screenHeight));
}

void FrameKey::AddItem(const DrawItem& item) {
    Add64(reinterpret_cast<std::uintptr_t>(item.mesh));
    // The address alone would miss a mesh edited in place.
    Add64(item.mesh ? item.mesh->version() : 0);
    AddFloats(glm::value_ptr(item.localToWorld), 16);
    Add(static_cast<std::uint32_t>(item.queue));
    if (!item.material) return Add(0);
    const MaterialState& m = item.material->state();
    // Flags start at bit 8, clear of the variant: variant 3 with depth write, cull and lit gives 3
    // + 512 + 1024 + 2048 = 3587.
    Add(static_cast<std::uint32_t>(m.variant) | (m.blend ? 1u << 8 : 0u) | (m.depthWrite ? 1u << 9 : 0u) |
        (m.cull ? 1u << 10 : 0u) | (m.lit ? 1u << 11 : 0u) | (m.transparentQueue ? 1u << 12 : 0u));
    Add(static_cast<std::uint32_t>(m.srcBlend) | static_cast<std::uint32_t>(m.dstBlend) << 8);
    Add(static_cast<std::uint32_t>(m.queue));
    AddFloats(glm::value_ptr(m.baseColor), 4);
    AddFloats(&m.cutoff, 1);
    AddTexture(m.baseMap);
}

void FrameKey::AddPass(const CameraPass& pass) {
    // The target by identity (its own image's serial is what the pass makes, not what it reads).
    Add64(reinterpret_cast<std::uintptr_t>(pass.target));
    if (pass.target) {
        Add64(reinterpret_cast<std::uintptr_t>(pass.target->texture().get()));
        Add64(pass.target->texture()->version());
        Add(static_cast<std::uint32_t>(pass.target->width()));
        Add(static_cast<std::uint32_t>(pass.target->height()));
    }
    Add(static_cast<std::uint32_t>(pass.x));
    Add(static_cast<std::uint32_t>(pass.y));
    Add(static_cast<std::uint32_t>(pass.width));
    Add(static_cast<std::uint32_t>(pass.height));
    Add(static_cast<std::uint32_t>(pass.clear));
    AddFloats(glm::value_ptr(pass.clearColor), 4);
    AddFloats(glm::value_ptr(pass.view), 16);
    AddFloats(glm::value_ptr(pass.projection), 16);
    AddFloats(glm::value_ptr(pass.position), 3);
    // Each list's length goes before it, so an item moved from opaque to transparent changes the
    // key.
    Add(static_cast<std::uint32_t>(pass.opaque.size()));
    for (const DrawItem& item : pass.opaque) AddItem(item);
    Add(static_cast<std::uint32_t>(pass.transparent.size()));
    for (const DrawItem& item : pass.transparent) AddItem(item);
}

void FrameKey::AddUi(const UiDrawList& list) {
    // Lets the vertices be counted as floats with nothing left over.
    static_assert(sizeof(UiDrawList::Vertex) % sizeof(float) == 0);
    Add(static_cast<std::uint32_t>(list.vertices.size()));
    // An empty vector's data() may be null, which memcpy must not be given.
    if (!list.vertices.empty())
        AddFloats(reinterpret_cast<const float*>(list.vertices.data()),
                  static_cast<int>(list.vertices.size() * sizeof(UiDrawList::Vertex) / sizeof(float)));
    Add(static_cast<std::uint32_t>(list.indices.size()));
    words_.insert(words_.end(), list.indices.begin(), list.indices.end());
    Add(static_cast<std::uint32_t>(list.batches.size()));
    for (const UiDrawList::Batch& b : list.batches) {
        AddTexture(b.texture);
        Add(b.clipped ? 1u : 0u);
        // The rectangle counts only while clipping is on, so a leftover one does not change the
        // key.
        if (b.clipped) AddFloats(glm::value_ptr(b.clip), 4);
        Add(b.firstIndex);
        Add(b.indexCount);
    }
}

}  // namespace engine
