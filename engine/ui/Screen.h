#pragma once

namespace engine {

// The drawable area in pixels (origin bottom left). The window backend sets
// it; headless runs keep the default 1280 x 720.
class Screen {
public:
    static int width();
    static int height();
    static void SetResolution(int width, int height);
    // Seconds of inactivity before the device may dim; -1 never dims.
    static int sleepTimeout();
    static void SetSleepTimeout(int seconds);
    static constexpr int kNeverSleep = -1;
};

}  // namespace engine
