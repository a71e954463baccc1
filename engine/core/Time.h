#pragma once

namespace engine {

// Values of the current engine's clocks. Game time ("time") is scaled by
// timeScale and stops at 0; unscaled time is real time as the clock reports it.
struct TimeState {
    double time = 0;
    double unscaledTime = 0;
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    double fixedTime = 0;
    double fixedDeltaTime = 0.02;
    double timeScale = 1;
    double maximumDeltaTime = 0.1;
    double realtimeSinceStartup = 0;
    double fixedAccumulator = 0;
    long frameCount = 0;
    int targetFrameRate = 60;
    bool inFixedTimeStep = false;
};

// Static view of the current engine's time, in seconds.
class Time {
public:
    static float time();
    static float unscaledTime();
    // Inside a fixed step this is fixedDeltaTime.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float fixedTime();
    static float timeScale();
    static void SetTimeScale(float scale);  // negative values are taken as 0
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static float realtimeSinceStartup();
    static long frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool inFixedTimeStep();

    // Precise values for code that compares times (coroutine waits).
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
};

}  // namespace engine
