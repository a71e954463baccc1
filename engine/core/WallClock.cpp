/*
 * Answers the present instant from the system's clock or from a stored one that stands still or
 * runs on with the engine's real seconds. Each setter writes the whole state back at once, so the
 * instant and its frame mark stay a matching pair.
 */
#include "engine/core/WallClock.h"

#include "engine/core/Engine.h"

namespace engine {

double WallClock::EngineSeconds() {
    Engine* e = Engine::Current();
    return e ? e->time().realtimeSinceStartup : 0.0;
}

WallClock::TimePoint WallClock::Now() {
    const State& s = state_.get();
    if (!s.set) return std::chrono::system_clock::now();
    if (!s.followFrames) return *s.set;
    const std::chrono::duration<double> run(EngineSeconds() - s.framesAtSet);
    return *s.set + std::chrono::duration_cast<std::chrono::system_clock::duration>(run);
}

void WallClock::Set(TimePoint instant) {
    State s = state_.get();
    s.set = instant;
    s.framesAtSet = EngineSeconds();
    state_ = s;
}

void WallClock::Advance(std::chrono::system_clock::duration by) { Set(Now() + by); }

void WallClock::FollowFrames(bool follow) {
    State s = state_.get();
    if (s.set) {
        // Rebase at the present first: the switch then causes no jump, and seconds already counted
        // are kept.
        s.set = Now();
        s.framesAtSet = EngineSeconds();
    }
    s.followFrames = follow;
    state_ = s;
}

void WallClock::UseSystem() { state_ = State{}; }

}  // namespace engine
