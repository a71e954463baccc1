#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "foundation/TimerType.h"

namespace engine {
class Text;
}

namespace FerroExtension {

namespace Common {
class FerroExtensionsManager;
}

// Counts seconds of game time down to zero, writing what is left into a
// label every frame and calling a finish callback when the time is up. The
// count-down runs on the shared runner (FerroExtensionsManager), so it goes on
// while the label's screen is hidden; at most one runs per timer, and a new
// CountDown replaces the old one without its finish.
class Timer : public engine::Behaviour {
public:
    using Callback = std::function<void()>;

    TimerType type = TimerType::second;
    // Where the time is written; unset (or gone) at the start of a count-down,
    // the label on the timer's own object is taken.
    engine::Handle<engine::Text> countDownText;
    // Pause flag: while set, a running count-down neither counts nor writes.
    bool isStop = false;

    // Starts a count-down of `second` seconds; `finish` may be empty and runs
    // once when the time is up. The first step runs inside this call, so a
    // time of 0 or less calls `finish` at once and writes nothing.
    void CountDown(float second, Callback finish);
    // `completely`: stops the running count-down (label and time stay,
    // finish never runs). Otherwise only pauses it (isStop).
    void StopCountDown(bool completely);
    void ContinueCountDown() { isStop = false; }
    // Extends (or, negative, shortens) the running count-down.
    void AddSecond(int second) { currentSecond += static_cast<float>(second); }
    void SetType(TimerType t) { type = t; }
    float CurrentSecond() const { return currentSecond; }
    bool IsCounting() const { return ieCountDown.IsRunning(); }

    static std::string GetCountDownFormat(float second, TimerType type);
    static std::string GetHourFormat(float second);
    static std::string GetMinuteFormat(float second);
    // Two digits at least: 5 gives "05" (a negative number is prefixed too).
    static std::string GetSecondFormat(int second);

    void OnDestroy() override;
    // Also for a timer whose object never became active (no OnDestroy then).
    ~Timer() override;

private:
    engine::Coroutine Run(Callback finish, unsigned start);
    void StopRunning();
    engine::CoroutineHandle ieCountDown;
    engine::Handle<Common::FerroExtensionsManager> host_;  // the runner the count-down was started on
    float currentSecond = 0.0f;
    unsigned starts_ = 0;  // CountDown calls so far
};

}  // namespace FerroExtension
