#pragma once
#include <atomic>
#include <functional>

namespace engine {

class Engine;

// Runs an engine's frames at its target frame rate: after each frame the
// `present` step (buffer swap) runs; with vsync the swap paces the loop,
// otherwise the loop sleeps until the next frame is due. Stops on a quit
// request, on `stop`, or after maxFrames (<0: no limit).
class FrameLoop {
public:
    FrameLoop(Engine& engine, std::function<void()> present, bool vsync);
    long Run(long maxFrames, const std::atomic<bool>* stop = nullptr);

private:
    Engine& engine_;
    std::function<void()> present_;
    bool vsync_;
};

}  // namespace engine
