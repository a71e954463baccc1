/*
 * Shows a number falling from the given seconds to zero, then hides itself and reports. One tween
 * drives both the text and the end, so killing it is enough to drop a count together with its
 * finish.
 */
#include "screens/StartGameCountDownTarnwick.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

void StartGameCountDownTarnwick::Awake() {
    if (!isRunning_) gameObject()->SetActive(false);
}

void StartGameCountDownTarnwick::OnDestroy() {
    if (tween_) tween_->Kill();
    tween_ = nullptr;
}

void StartGameCountDownTarnwick::Stop() {
    if (tween_) tween_->Kill();
    tween_ = nullptr;
    isRunning_ = false;
    gameObject()->SetActive(false);
}

void StartGameCountDownTarnwick::CountDown(int time, std::function<void()> finish) {
    if (tween_) tween_->Kill();
    // Set before the object is activated: an Awake that first runs at that moment would otherwise
    // hide it again.
    isRunning_ = true;
    gameObject()->SetActive(true);
    auto show = [this](float left) {
        // With 4.2 seconds left the text reads 5, and 0 appears only when nothing is left.
        if (countDownText) countDownText->SetText(std::to_string(static_cast<int>(std::ceil(left))));
    };
    show(static_cast<float>(time));
    tween_ = engine::Tweens::Number(static_cast<float>(time), 0.0f, static_cast<float>(time), show);
    tween_->SetEase(engine::Ease::Linear).SetLink(gameObject()).OnComplete([this, finish = std::move(finish)] {
        tween_ = nullptr;
        isRunning_ = false;
        gameObject()->SetActive(false);
        // Runs last, so a new count started by finish is not hidden by the lines above.
        if (finish) finish();
    });
}
