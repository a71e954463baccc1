#include "engine/platform/FrameLoop.h"

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"

namespace engine {

FrameLoop::FrameLoop(Engine& engine, std::function<void()> present, bool vsync)
    : engine_(engine), present_(std::move(present)), vsync_(vsync) {}

long FrameLoop::Run(long maxFrames, const std::atomic<bool>* stop) {
    using clock = std::chrono::steady_clock;
    long run = 0;
    auto next = clock::now();
    while ((maxFrames < 0 || run < maxFrames) && !engine_.application().quitRequested && !(stop && *stop)) {
        engine_.Frame();
        if (present_) present_();
        ++run;
        if (vsync_) continue;
        int fps = engine_.time().targetFrameRate;
        if (fps <= 0) continue;  // as fast as it goes
        next += std::chrono::nanoseconds(1000000000LL / fps);
        auto now = clock::now();
        if (next < now - std::chrono::milliseconds(100)) next = now;  // after a stall, do not race to catch up
        std::this_thread::sleep_until(next);
    }
    return run;
}

}  // namespace engine
