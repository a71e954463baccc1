#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"

namespace engine {
class Text;
}

// The seekers' blindfold seconds counted down on the HUD: shown from
// CountDown until the time has run out on game time, hidden otherwise;
// IsRunning is true exactly while it is shown.
class StartGameCountDownTarnwick : public engine::Behaviour {
public:
    engine::Text* countDownText = nullptr;  // template part; may be null

    bool IsRunning() const { return isRunning_; }

    // Shows the widget and counts `time` seconds of game time down: the text
    // reads the seconds left rounded up (5, 4, 3, 2, 1), then the widget
    // hides and `finish` (may be empty) runs. A new call replaces a running one.
    void CountDown(int time, std::function<void()> finish);
    // Hides the widget and drops a running count-down without its finish.
    void Stop();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::TweenPtr tween_;
    bool isRunning_ = false;
};
