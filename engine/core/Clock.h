#pragma once
#include <chrono>

namespace engine {

// Source of a frame's real-time advance, in seconds.
class Clock {
public:
    virtual ~Clock() = default;
    // Real seconds since the previous call (the first call measures from creation).
    virtual double NextFrameDelta(int targetFrameRate) = 0;
    virtual bool isVirtual() const = 0;
};

// Each frame takes exactly 1/targetFrameRate seconds (1/60 when no rate is set):
// headless runs and tests are reproducible and run faster than real time.
class VirtualClock final : public Clock {
public:
    double NextFrameDelta(int targetFrameRate) override {
        return 1.0 / (targetFrameRate > 0 ? targetFrameRate : 60);
    }
    bool isVirtual() const override { return true; }
};

class RealClock final : public Clock {
public:
    RealClock() : last_(std::chrono::steady_clock::now()) {}
    double NextFrameDelta(int) override {
        auto now = std::chrono::steady_clock::now();
        double d = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        return d;
    }
    bool isVirtual() const override { return false; }

private:
    std::chrono::steady_clock::time_point last_;
};

}  // namespace engine
