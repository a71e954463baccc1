#pragma once
#include <array>
#include <atomic>
#include <functional>

namespace engine {

class Engine;

// Frame times summarised without keeping every frame: counted in 0.1 ms
// steps up to 100 ms, longer ones in the last step.
class FramePacing {
public:
    void Add(double workMs);
    long frames() const { return frames_; }
    // The time at or under which this share (0..1) of frames was made; 0 with no frames.
    double PercentileMs(double share) const;
    double worstMs() const { return worst_; }
    // Times of `periodMs` or more, to the step (periods up to 100 ms).
    long LongerThan(double periodMs) const;

private:
    static constexpr int kSteps = 1000;
    static constexpr double kStepMs = 0.1;
    std::array<long, kSteps> counts_{};
    long frames_ = 0;
    double worst_ = 0.0;
};

// Runs an engine's frames at its target frame rate: after each frame the
// `present` step (buffer swap) runs and says whether it swapped; with vsync a
// swap paces the loop, otherwise (or when nothing was swapped: the frame was
// unchanged) the loop sleeps until the next frame is due. Stops on a quit
// request, on `stop`, or after maxFrames (<0: no limit).
class FrameLoop {
public:
    FrameLoop(Engine& engine, std::function<bool()> present, bool vsync);
    long Run(long maxFrames, const std::atomic<bool>* stop = nullptr);
    // Of the last Run: the work of each frame (the frame and its present,
    // before any wait), and the time from each frame's start to the next's
    // (what the player sees: steady at the frame period when all is well).
    const FramePacing& work() const { return work_; }
    const FramePacing& intervals() const { return intervals_; }
    // The intervals of frames that began after the run's first second (the
    // start's loads and first uploads left out).
    const FramePacing& settledIntervals() const { return settled_; }
    static constexpr double kSettleSeconds = 1.0;

private:
    FramePacing work_, intervals_, settled_;
    Engine& engine_;
    std::function<bool()> present_;
    bool vsync_;
};

}  // namespace engine
