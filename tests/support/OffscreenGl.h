#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/SdlPlatform.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"
#include "engine/render_gl/GlRenderBackend.h"
#include "engine/ui/Screen.h"

namespace testing_support {

struct Rgb {
    int r, g, b;
};

// A picture read back from the GL backend: RGBA rows, bottom row first.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> px;
    Rgb At(int x, int y) const {
        const std::uint8_t* c = &px[(static_cast<std::size_t>(y) * width + x) * 4];
        return {c[0], c[1], c[2]};
    }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // Into the test program's TARNWICK_SMOKE_OUTPUT_DIR.
    void Write(const std::string& name) const {
        engine::PngFile::Write(std::string(TARNWICK_SMOKE_OUTPUT_DIR) + "/" + name, width, height, px);
    }
};

inline int Difference(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
// Every channel within `tolerance`.
inline bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// An offscreen GL 3.3 or GLES 3.0 context (by the test parameter) and a GL
// backend drawing the screen into an offscreen target of the given size.
class OffscreenGl {
public:
    // False (with the reason) when the machine offers no such context.
    bool Open(bool gles, int width, int height, std::string& why) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::WindowOptions wo;
        wo.width = width;
        wo.height = height;
        wo.hidden = true;
        wo.gles = gles;
        if (!platform.Open(wo)) {
            why = std::string("no ") + (gles ? "GLES 3.0" : "GL 3.3") + " context: " + platform.error();
            return false;
        }
        backend = std::make_unique<engine::GlRenderBackend>(gles);
        backend->SetOffscreenSize(width, height);
        engine::RenderScene::SetScreenSize(width, height);
        engine::Screen::SetResolution(width, height);
        engine::RenderSettings::Reset();
        return true;
    }
    // What the last frame drew.
    Picture Read() const {
        Picture p;
        p.px = backend->ReadScreen(p.width, p.height);
        return p;
    }
    // Call before the engine goes away; puts the shared screen size back.
    void Close() {
        backend.reset();
        engine::RenderScene::SetScreenSize(1280, 720);
        engine::Screen::SetResolution(1280, 720);
    }

    engine::SdlPlatform platform;
    std::unique_ptr<engine::GlRenderBackend> backend;
};

inline std::string BackendName(const testing::TestParamInfo<bool>& i) { return i.param ? "GLES30" : "GL33"; }

}  // namespace testing_support
