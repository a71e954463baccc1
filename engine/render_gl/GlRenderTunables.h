#pragma once
#include <cstddef>

namespace engine {

// The numbers that tune the GL backend, in one place, each with its reason.
// Measured on Mesa's llvmpipe with two rasteriser threads, the renderer the
// budgets are set for.
struct GlRenderTunables {
    // Items between glFlush calls [Range: >= 1]: llvmpipe rasterises only flushed
    // work, so flushing in parts keeps its threads busy (24 to 80 help alike).
    static constexpr int kDrawsPerFlush = 40;

    // Vertices at which a merged opaque batch is closed [Range: >= 1]: a whole
    // character fits in one, yet no batch holds back the flushes above.
    static constexpr std::size_t kMaxBatchVertices = 8192;

    // Frames a GPU mesh or texture may go unused before it is freed [Range: >= 1]:
    // two seconds at 60 fps outlasts a screen change that hides and shows a model.
    static constexpr long kIdleFrames = 120;

    // Frames between sweeps of the GPU caches [Range: >= 1]: a sweep walks
    // every entry, so once a second is enough.
    static constexpr long kCollectEvery = 60;
};

}  // namespace engine
