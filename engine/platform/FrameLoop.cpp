/*
 * Runs an engine's frames until a frame limit, a quit request or the stop flag ends them, and
 * records how evenly they came. Run times the work of each frame, presenting included, and the
 * interval between frame starts, in histograms of fixed-width steps. Percentiles and counts of
 * long frames are then read from those steps, so they are only as fine as one step.
 */
#include "engine/platform/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/core/Engine.h"

namespace engine {

void FramePacing::Add(double workMs) {
    if (!(workMs >= 0.0)) workMs = 0.0;  // NaN or a clock step back
    // The small nudge keeps 16.7 in the step of 16.7, not below it.
    const int step = std::min(kSteps - 1, static_cast<int>(workMs / kStepMs + 1e-6));
    ++counts_[static_cast<std::size_t>(step)];
    ++frames_;
    worst_ = std::max(worst_, workMs);
}

double FramePacing::PercentileMs(double share) const {
    if (frames_ == 0) return 0.0;
    // Rank of the wanted frame, at least 1: a share of 0.95 over 10 frames gives 9.5, rounded up
    // to the 10th.
    const long wanted = std::max(1L, static_cast<long>(std::ceil(std::clamp(share, 0.0, 1.0) * static_cast<double>(frames_))));
    long seen = 0;
    for (int i = 0; i < kSteps; ++i) {
        seen += counts_[static_cast<std::size_t>(i)];
        if (seen >= wanted) return std::min(worst_, (i + 1) * kStepMs);  // the step's upper edge
    }
    return worst_;
}

long FramePacing::LongerThan(double periodMs) const {
    const int first = std::max(0, static_cast<int>(std::ceil(periodMs / kStepMs - 1e-6)));
    long n = 0;
    for (int i = std::min(first, kSteps - 1); i < kSteps; ++i) n += counts_[static_cast<std::size_t>(i)];
    return n;
}

FrameLoop::FrameLoop(Engine& engine, std::function<bool()> present, bool vsync)
    : engine_(engine), present_(std::move(present)), vsync_(vsync) {}

long FrameLoop::Run(long maxFrames, const std::atomic<bool>* stop) {
    using clock = std::chrono::steady_clock;
    long run = 0;
    work_ = FramePacing{};
    intervals_ = FramePacing{};
    settled_ = FramePacing{};
    auto next = clock::now();
    auto previous = next;
    const auto start = next;
    auto ms = [](clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    while ((maxFrames < 0 || run < maxFrames) && !engine_.application().quitRequested && !(stop && *stop)) {
        const auto began = clock::now();
        if (run > 0) {
            intervals_.Add(ms(began - previous));
            // Counts only intervals that began after the settling time, which keeps start-up
            // hitches out.
            if (ms(previous - start) >= kSettleSeconds * 1000.0) settled_.Add(ms(began - previous));
        }
        previous = began;
        engine_.Frame();
        const bool swapped = present_ && present_();
        work_.Add(ms(clock::now() - began));
        ++run;
        // A vsynced present already paced this frame; without a successful swap the sleep below
        // does it.
        if (vsync_ && swapped) continue;
        int fps = engine_.time().targetFrameRate;
        if (fps <= 0) continue;  // as fast as it goes
        // Advances from the last deadline, not from now, so a late wake-up does not add up over
        // frames.
        next += std::chrono::nanoseconds(1000000000LL / fps);
        auto now = clock::now();
        if (next < now - std::chrono::milliseconds(100)) next = now;  // after a stall, do not race to catch up
        std::this_thread::sleep_until(next);
    }
    return run;
}

}  // namespace engine
