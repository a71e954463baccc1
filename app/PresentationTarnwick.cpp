#include "app/PresentationTarnwick.h"

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSystem.h"
#include "engine/render_gl/GlRenderBackend.h"
#include "engine/ui/PointerInputBridge.h"
#include "engine/ui/Screen.h"

namespace {
// A screenshot reads only the last frame: the frames before it run the game
// without drawing (as headless frames do; drawing never drives game logic),
// and the last few are drawn, so every texture and render target the picture
// shows has been made and filled before it.
class PictureFramesGate final : public engine::RenderBackend {
public:
    explicit PictureFramesGate(engine::RenderBackend& inner) : inner_(inner) {}
    const char* name() const override { return inner_.name(); }
    void Render(const engine::FramePacket& frame) override { inner_.Render(frame); }
    bool wantsFrames() const override { return drawing && inner_.wantsFrames(); }
    bool drawing = true;

private:
    engine::RenderBackend& inner_;
};
// Frames drawn before the picture is read, the picture's own among them.
constexpr long kDrawnPictureFrames = 3;
}  // namespace

struct PresentationTarnwick::State {
    Options options;
    std::unique_ptr<engine::SdlPlatform> platform;
    std::unique_ptr<engine::RenderBackend> backend;
    engine::GlRenderBackend* gl = nullptr;
    std::unique_ptr<PictureFramesGate> gate;  // screenshots only: between the render system and the backend
    std::unique_ptr<engine::InputSystem> input;
    std::unique_ptr<engine::PointerInputBridge> pointers;  // after input: its hook runs second
    std::unique_ptr<engine::RenderSystem> render;
    engine::Engine* engine = nullptr;
    int eventsHook = 0;
    std::string pacing;  // of the last paced Run
};

PresentationTarnwick::PresentationTarnwick() : s_(std::make_unique<State>()) {}
PresentationTarnwick::~PresentationTarnwick() { Detach(); }

PresentationTarnwick::Mode PresentationTarnwick::mode() const { return s_->options.mode; }

std::unique_ptr<PresentationTarnwick> PresentationTarnwick::Open(const Options& options, std::string& whyNot) {
    std::unique_ptr<PresentationTarnwick> p(new PresentationTarnwick());
    p->s_->options = options;
    if (options.mode == Mode::Headless) {
        p->s_->backend = std::make_unique<engine::NullRenderBackend>(false);
        return p;
    }
    if (options.mode == Mode::Screenshot) {
        // Off-screen pictures need no X server: without one, SDL's offscreen driver serves.
        const char* d = std::getenv("DISPLAY");
        const char* w = std::getenv("WAYLAND_DISPLAY");
        if (!std::getenv("SDL_VIDEODRIVER") && !(d && *d) && !(w && *w)) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    engine::WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.fullscreen = options.fullscreen && options.mode == Mode::Window;
    wo.gles = options.gles;
    wo.hidden = options.mode == Mode::Screenshot;
    p->s_->platform = std::make_unique<engine::SdlPlatform>();
    if (!p->s_->platform->Open(wo)) {
        whyNot = p->s_->platform->error();
        return nullptr;
    }
    auto gl = std::make_unique<engine::GlRenderBackend>(options.gles);
    p->s_->gl = gl.get();
    if (options.mode == Mode::Screenshot) {
        gl->SetOffscreenSize(options.width, options.height);
        engine::RenderScene::SetScreenSize(options.width, options.height);
        engine::Screen::SetResolution(options.width, options.height);
    }
    p->s_->backend = std::move(gl);
    return p;
}

void PresentationTarnwick::Attach(engine::Engine& engine) {
    s_->engine = &engine;
    s_->input = std::make_unique<engine::InputSystem>(&engine);
    // A window's size changes reach the layout through the input (a recording keeps them); the
    // off-screen picture keeps its own size.
    if (s_->options.mode == Mode::Window) s_->input->onResize = [](int w, int h) { engine::Screen::SetResolution(w, h); };
    s_->pointers = std::make_unique<engine::PointerInputBridge>(engine);
    engine::RenderBackend* drawTo = s_->backend.get();
    if (s_->options.mode == Mode::Screenshot) {
        s_->gate = std::make_unique<PictureFramesGate>(*s_->backend);
        drawTo = s_->gate.get();
    }
    s_->render = std::make_unique<engine::RenderSystem>(engine, *drawTo);
    if (s_->platform) {
        engine::SdlPlatform* platform = s_->platform.get();
        bool fixedSize = s_->options.mode == Mode::Screenshot;
        int w = s_->options.width, h = s_->options.height;
        engine::GlRenderBackend* gl = s_->gl;
        s_->eventsHook = engine.AddHook(engine::FramePhase::PlatformEvents, [platform, gl, &engine, fixedSize, w, h] {
            platform->PumpEvents(engine.application());
            if (platform->TakeExposed() && gl) gl->Invalidate();
            // The hidden window's size is not the picture's.
            if (fixedSize) {
                engine::RenderScene::SetScreenSize(w, h);
                engine::Screen::SetResolution(w, h);
            }
        });
    }
}

void PresentationTarnwick::Detach() {
    if (!s_->engine) return;
    if (s_->eventsHook) s_->engine->RemoveHook(s_->eventsHook);
    s_->eventsHook = 0;
    s_->render.reset();
    s_->pointers.reset();
    s_->input.reset();
    s_->engine = nullptr;
}

long PresentationTarnwick::Run(engine::Engine& engine, long maxFrames, const std::atomic<bool>& stop) {
    const bool window = s_->options.mode == Mode::Window;
    if (!window && maxFrames >= 0) {  // virtual clock and a limit: as fast as the frames go
        long run = 0;
        for (; run < maxFrames && !stop && !engine.application().quitRequested; ++run) {
            if (s_->gate) s_->gate->drawing = run >= maxFrames - kDrawnPictureFrames;
            engine.Frame();
        }
        if (s_->gate) s_->gate->drawing = true;
        return run;
    }
    // A window, or headless without a limit: real-time pace (the swap's vsync when there is one).
    engine::SdlPlatform* platform = s_->platform.get();
    std::function<bool()> present;
    // A frame equal to the one before was not drawn: the window still shows it.
    engine::GlRenderBackend* gl = s_->gl;
    if (window) present = [platform, gl] {
        if (gl && gl->lastFrameReused()) return false;
        platform->SwapBuffers();
        return true;
    };
    engine::FrameLoop loop(engine, std::move(present), window && platform->vsyncActive());
    long run = loop.Run(maxFrames, &stop);
    const int fps = engine.time().targetFrameRate;
    const auto& in = loop.intervals();
    const auto& work = loop.work();
    s_->pacing.clear();
    if (in.frames() > 0 && fps > 0) {
        const double period = 1000.0 / fps;
        char line[256];
        std::snprintf(line, sizeof line,
                      "frames: %ld at a median interval of %.1f ms (95th percentile %.1f ms, %ld of them %.0f ms or "
                      "more, %ld after the first second); work per frame: median %.1f ms, 95th percentile %.1f ms, "
                      "worst %.1f ms",
                      run, in.PercentileMs(0.5), in.PercentileMs(0.95), in.LongerThan(1.5 * period), 1.5 * period,
                      loop.settledIntervals().LongerThan(1.5 * period), work.PercentileMs(0.5), work.PercentileMs(0.95),
                      work.worstMs());
        s_->pacing = line;
    }
    return run;
}

engine::InputSystem* PresentationTarnwick::input() const { return s_->input.get(); }

const std::string& PresentationTarnwick::PacingReport() const { return s_->pacing; }

void PresentationTarnwick::Finish() const {
    if (s_->gl) s_->gl->Finish();
}

bool PresentationTarnwick::WriteScreenshot(const std::string& path) const {
    if (!s_->gl) return false;
    int w = 0, h = 0;
    auto pixels = s_->gl->ReadScreen(w, h);
    return engine::PngFile::Write(path, w, h, pixels);
}
