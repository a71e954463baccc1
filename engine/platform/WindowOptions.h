#pragma once
#include <string>

namespace engine {

// How the window is opened. Sizes are in screen points; on a high-DPI screen
// the drawable area has more pixels.
struct WindowOptions {
    std::string title = "Tarnwick";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;  // desktop-sized, without a mode change
    bool gles = false;        // OpenGL ES 3.0 instead of OpenGL 3.3 core
    bool hidden = false;      // no visible window (screenshots, benchmarks)
    bool vsync = true;
};

}  // namespace engine
