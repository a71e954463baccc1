#include "engine/ui/UiDrawList.h"

namespace engine {

void UiDrawList::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
}

std::uint32_t UiDrawList::Begin(const Texture2D* texture, bool clipped, const glm::vec4& clip) {
    const bool same = !batches.empty() && batches.back().texture == texture && batches.back().clipped == clipped &&
                      (!clipped || batches.back().clip == clip);
    if (!same)
        batches.push_back(Batch{texture, clipped, clip, static_cast<std::uint32_t>(indices.size()), 0});
    return static_cast<std::uint32_t>(vertices.size());
}

void UiDrawList::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
    batches.back().indexCount += 3;
}

}  // namespace engine
