/*
 * Feeds a loaded recording into the engine in step with a frame counter that the input filter
 * advances. The filter swaps in the frame's events, the clock looks up its time, and the
 * store-commit hook compares check values and asks the application to quit at the first mismatch
 * or at the last recorded frame. The two indexes only move forward, so frames and checks must be
 * sorted by frame number.
 */
#include "app/RunReplayTarnwick.h"

#include "app/GameStateCheckTarnwick.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

class RunReplayTarnwick::Clock final : public engine::Clock {
public:
    explicit Clock(const RunReplayTarnwick& r) : r_(r) {}
    double NextFrameDelta(int rate) override {
        // A rate of 30 gives 1/30 s; zero or a negative rate falls back to 60.
        if (!r_.contents_.header.realClock) return 1.0 / (rate > 0 ? rate : 60);
        return r_.MicrosOf(r_.frame_) / 1e6;
    }
    bool isVirtual() const override { return !r_.contents_.header.realClock; }

private:
    const RunReplayTarnwick& r_;
};

RunReplayTarnwick::RunReplayTarnwick(ReplayFileTarnwick::Contents contents) : contents_(std::move(contents)) {}
RunReplayTarnwick::~RunReplayTarnwick() { Detach(); }

std::unique_ptr<engine::Clock> RunReplayTarnwick::MakeClock() { return std::make_unique<Clock>(*this); }

std::uint32_t RunReplayTarnwick::MicrosOf(long frame) const {
    // The filter has just moved nextFrame_ past this frame's record when it has one.
    if (nextFrame_ > 0 && contents_.frames[nextFrame_ - 1].frame == frame) return contents_.frames[nextFrame_ - 1].micros;
    return 16667;  // a frame the file does not account for (only past a cut)
}

void RunReplayTarnwick::Attach(engine::Engine& engine, engine::InputSystem& input) {
    engine_ = &engine;
    input_ = &input;
    input.SetFrameFilter([this](std::vector<engine::InputEvent>& events) {
        ++frame_;
        events.clear();  // live input (a window's, an autopilot's) has no say
        // A frame without a record runs with no events: with records for 1 and 5, nextFrame_ waits
        // at the second one through frames 2 to 4.
        if (nextFrame_ < contents_.frames.size() && contents_.frames[nextFrame_].frame == frame_)
            events = contents_.frames[nextFrame_++].events;
    });
    hook_ = engine.AddHook(engine::FramePhase::StoreCommit, [this] { EndOfFrame(); });
}

void RunReplayTarnwick::Detach() {
    if (input_) input_->SetFrameFilter(nullptr);
    if (engine_ && hook_) engine_->RemoveHook(hook_);
    input_ = nullptr;
    engine_ = nullptr;
    hook_ = 0;
}

void RunReplayTarnwick::EndOfFrame() {
    // Nothing is compared after a mismatch, so divergedAt_ keeps the first one even if frames
    // still run before the quit takes effect.
    if (!engine_ || divergedAt_) return;
    while (nextCheck_ < contents_.checks.size() && contents_.checks[nextCheck_].frame < frame_) ++nextCheck_;
    if (nextCheck_ < contents_.checks.size() && contents_.checks[nextCheck_].frame == frame_) {
        // The value is taken in the same phase as when recording; at another point of the frame
        // the state could differ without any divergence.
        if (GameStateCheckTarnwick::Value() == contents_.checks[nextCheck_].value) {
            lastMatched_ = frame_;
            ++matched_;
        } else {
            divergedAt_ = frame_;
            engine_->application().RequestQuit();
        }
        ++nextCheck_;
    }
    // Greater-or-equal repeats the request should the engine run on past the last frame.
    if (frame_ >= contents_.lastFrame) engine_->application().RequestQuit();
}
