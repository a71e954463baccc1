#include "foundation/Timer.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "foundation/FerroExtensionsManager.h"

namespace FerroExtension {

namespace {
// The smallest whole number not below the seconds (0.2 gives 1, 59.0 gives 59).
long long Ceil(float second) { return static_cast<long long>(std::ceil(second)); }
}  // namespace

void Timer::CountDown(float second, Callback finish) {
    if (!countDownText) countDownText = GetComponent<engine::Text>();
    currentSecond = second;
    StopRunning();
    auto* runner = Common::FerroExtensionsManager::Instance();
    host_ = runner;
    // A finish that runs at once may start the next count-down from inside
    // this call: that one's handle is the one to keep.
    const unsigned started = ++starts_;
    engine::CoroutineHandle handle = runner->StartCoroutine(Run(std::move(finish), started));
    if (starts_ == started) ieCountDown = handle;
}

void Timer::StopCountDown(bool completely) {
    if (completely) StopRunning();
    else isStop = true;
}

void Timer::StopRunning() {
    if (ieCountDown)
        if (auto* runner = host_.Get()) runner->StopCoroutine(ieCountDown);
    ieCountDown = {};
}

// The frame holds `this`: OnDestroy stops it before the timer goes.
engine::Coroutine Timer::Run(Callback finish, unsigned start) {
    while (currentSecond > 0.0f) {
        if (!isStop) {
            if (auto* label = countDownText.Get()) label->SetText(GetCountDownFormat(currentSecond, type));
            currentSecond -= engine::Time::deltaTime();
        }
        co_await engine::NextFrame{};
    }
    // Done: a CountDown from inside finish must not stop this (running) frame.
    if (starts_ == start) ieCountDown = {};
    if (finish) finish();
}

void Timer::OnDestroy() { StopRunning(); }

Timer::~Timer() { StopRunning(); }

std::string Timer::GetCountDownFormat(float second, TimerType type) {
    switch (type) {
        case TimerType::minute: return GetMinuteFormat(second);
        case TimerType::hour: return GetHourFormat(second);
        default: return std::to_string(Ceil(second));
    }
}

std::string Timer::GetHourFormat(float second) {
    const long long c = Ceil(second);
    return fmt::format("{:02}:{:02}:{:02}", c / 3600, (c % 3600) / 60, c % 60);
}

std::string Timer::GetMinuteFormat(float second) {
    const long long c = Ceil(second);
    return fmt::format("{:02}:{:02}", c / 60, c % 60);
}

std::string Timer::GetSecondFormat(int second) {
    return fmt::format("{}{}", second < 10 ? "0" : "", second);
}

}  // namespace FerroExtension
