#include "engine/render/NullRenderBackend.h"

namespace engine {

void NullRenderBackend::Render(const std::vector<CameraPass>& passes) {
    passes_ = passes.size();
    items_ = 0;
    for (const auto& p : passes) items_ += p.opaque.size() + p.transparent.size();
    ++frames_;
}

}  // namespace engine
