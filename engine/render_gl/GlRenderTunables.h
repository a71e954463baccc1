#pragma once
#include <cstddef>

namespace engine {

// The numbers that tune the GL backend, in one place, each with why it has
// its value. Measured on Mesa's llvmpipe with two rasteriser threads, the
// renderer the budgets are set for.
struct GlRenderTunables {
    // Items drawn between two glFlush calls [Range: >= 1]. llvmpipe starts
    // rasterising only flushed work, so handing it the frame in parts lets its
    // threads shade while the main thread sets up later draws; measured on the
    // largest level, anything from 24 to 80 helps about equally.
    static constexpr int kDrawsPerFlush = 40;

    // Vertices at which a merged batch of opaque draws is closed [Range: >= 1]:
    // small enough that a batch does not hold back the flushes above, large
    // enough that a whole character (a few thousand vertices) is one batch.
    static constexpr std::size_t kMaxBatchVertices = 8192;

    // Frames a GPU mesh or texture may go unused before it is freed
    // [Range: >= 1]: two seconds at 60 frames per second outlasts a screen
    // transition that hides and shows the same models, so they are not
    // uploaded twice, yet a finished level's copies do not linger.
    static constexpr long kIdleFrames = 120;

    // Frames between two sweeps of the GPU caches for freeable entries
    // [Range: >= 1]: a sweep walks every entry, so it is not done each frame.
    static constexpr long kCollectEvery = 60;
};

}  // namespace engine
