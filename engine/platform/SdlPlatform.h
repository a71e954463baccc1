#pragma once
#include <memory>
#include <string>

#include "engine/platform/WindowOptions.h"

namespace engine {

class Application;
class InputSystem;

// The SDL window with its GL context and the event pump. Events go to the
// current InputSystem (keys, mouse, touches, gamepads) and to the given
// application (focus, pause on minimise or background, quit).
class SdlPlatform {
public:
    SdlPlatform();
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // False with a reason in error() when no window or context can be made
    // (no display, no GL driver).
    bool Open(const WindowOptions& options);
    const std::string& error() const { return error_; }
    bool isOpen() const;
    bool vsyncActive() const { return vsync_; }
    const char* videoDriver() const;

    // Drains SDL's queue. Also keeps the render scene's screen size equal to
    // the drawable size.
    void PumpEvents(Application& app);
    void SwapBuffers();
    // True once after the window's pixels were lost or resized (exposed,
    // shown, restored, resized): what it showed must be drawn again.
    bool TakeExposed();
    int drawableWidth() const;
    int drawableHeight() const;

private:
    struct State;
    std::unique_ptr<State> s_;
    std::string error_;
    bool vsync_ = false;
    bool exposed_ = true;
};

}  // namespace engine
