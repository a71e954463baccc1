#pragma once
#include <chrono>
#include <optional>

#include "engine/core/StaticSlot.h"

namespace engine {

// The one source of the date and time of day. Everything that reads "now"
// (stored dates, waits counted in hours, names stamped with a date) asks this
// clock, so a test or a headless run can set it. It answers UTC instants;
// turning one into local time is for display only.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // The present instant: the system's clock, or the set time (plus the real
    // time the current engine has run since it was set, while following frames).
    static TimePoint Now();

    // Stops at `instant` (a test's clock); it moves only by Set and Advance,
    // or with the frames when FollowFrames is on.
    static void Set(TimePoint instant);
    // Moves a set clock by `by` (may be negative); an unset clock is set to
    // the system's present plus `by` first.
    static void Advance(std::chrono::system_clock::duration by);
    // On a set clock: also count the current engine's real seconds since the
    // last Set, so a headless run on the virtual clock sees its hours pass.
    static void FollowFrames(bool follow);
    // Back to the system's clock.
    static void UseSystem();
    static bool IsSet() { return state_.get().set.has_value(); }

private:
    struct State {
        std::optional<TimePoint> set;
        bool followFrames = false;
        double framesAtSet = 0;  // the engine's realtimeSinceStartup when set
    };
    static double EngineSeconds();
    static inline StaticSlot<State> state_;
};

}  // namespace engine
