#pragma once
#include <atomic>
#include <memory>
#include <string>

namespace engine {
class Engine;
class InputSystem;
}

// What the player sees and touches, picked once at start: a window (GL or
// GLES, real clock, paced frames), a hidden window that renders off-screen
// for --screenshot (virtual clock), or nothing at all headless (null
// renderer). Input is the same injection path in every mode.
class PresentationTarnwick {
public:
    enum class Mode { Headless, Window, Screenshot };
    struct Options {
        Mode mode = Mode::Headless;
        int width = 1280, height = 720;
        bool fullscreen = false;
        bool gles = false;
    };

    // Opens the window for Window and Screenshot. Null, with the reason in
    // `whyNot`, when there is no display or no GL context.
    static std::unique_ptr<PresentationTarnwick> Open(const Options& options, std::string& whyNot);
    ~PresentationTarnwick();

    Mode mode() const;
    bool usesRealClock() const { return mode() == Mode::Window; }
    // Hooks window events, input and rendering into the engine's frame.
    void Attach(engine::Engine& engine);
    // Runs frames (maxFrames < 0: until quit or stop), returns how many ran.
    long Run(engine::Engine& engine, long maxFrames, const std::atomic<bool>& stop);
    // After a paced Run (a window, or headless without a frame limit): one
    // line on how steady the frames came and how long they took; else empty.
    const std::string& PacingReport() const;
    // Writes the last rendered frame as a PNG; false when there is none.
    bool WriteScreenshot(const std::string& path) const;
    // Waits until the GPU has finished the frames drawn so far (benchmarks); nothing headless.
    void Finish() const;
    // The input every event enters by (made by Attach; null before).
    engine::InputSystem* input() const;
    // Unhooks from the engine; call before the engine shuts down.
    void Detach();

private:
    PresentationTarnwick();
    struct State;
    std::unique_ptr<State> s_;
};
