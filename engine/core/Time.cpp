/*
 * Gives static access to the current engine's TimeState, looking it up on each call so that
 * results follow a change of engine. Most getters narrow the stored doubles to float, and the
 * setters for step, scale and maximum delta enforce a lower bound.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {
namespace {
TimeState& T() { return Engine::Get().time(); }
}  // namespace

float Time::time() { return static_cast<float>(T().time); }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::deltaTime() {
    const TimeState& t = T();
    return static_cast<float>(t.inFixedTimeStep ? t.fixedDeltaTime : t.deltaTime);
}
float Time::unscaledDeltaTime() { return static_cast<float>(T().unscaledDeltaTime); }
float Time::fixedDeltaTime() { return static_cast<float>(T().fixedDeltaTime); }
// A step of 0 or less is stored as 0.0001, so the fixed step stays positive.
void Time::SetFixedDeltaTime(float s) { T().fixedDeltaTime = std::max(0.0001f, s); }
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
float Time::timeScale() { return static_cast<float>(T().timeScale); }
void Time::SetTimeScale(float s) { T().timeScale = std::max(0.0f, s); }
float Time::maximumDeltaTime() { return static_cast<float>(T().maximumDeltaTime); }
void Time::SetMaximumDeltaTime(float s) { T().maximumDeltaTime = std::max(0.001f, s); }
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtimeSinceStartup); }
long Time::frameCount() { return T().frameCount; }
int Time::targetFrameRate() { return T().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { T().targetFrameRate = fps; }
bool Time::inFixedTimeStep() { return T().inFixedTimeStep; }
// Not narrowed: past 131072 seconds neighbouring floats are 1/64 second apart, too coarse for
// comparing times.
double Time::timeAsDouble() { return T().time; }
double Time::unscaledTimeAsDouble() { return T().unscaledTime; }

}  // namespace engine
