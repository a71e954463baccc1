#pragma once
#include <glm/vec4.hpp>

namespace engine {

// The drawable area in pixels (origin bottom left). The window backend sets
// it; headless runs keep the default 1280 x 720.
class Screen {
public:
    static int width();
    static int height();
    static void SetResolution(int width, int height);
    // The part of the drawable clear of notches and rounded corners, in pixels
    // (x, y, width, height from the bottom left). The desktop has none of
    // those: the whole drawable, unless a test (or a phone port) sets one.
    static glm::vec4 safeArea();
    // A width or height of 0 or less goes back to the whole drawable.
    static void SetSafeArea(glm::vec4 area);
    // Seconds of inactivity before the device may dim; -1 never dims.
    static int sleepTimeout();
    static void SetSleepTimeout(int seconds);
    static constexpr int kNeverSleep = -1;
};

}  // namespace engine
