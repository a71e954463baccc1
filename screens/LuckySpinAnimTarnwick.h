#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

// The wheel's motion: many whole turns that land on a drawn slot, an
// overshoot taken back by a bouncing settle. Both turns run on real time.
// Angles are degrees about the wheel's Z axis, counter-clockwise; slot i sits
// at totalAngle / itemCount * i on the face, so landing on it turns the face
// back by that much.
class LuckySpinAnimTarnwick : public engine::Behaviour {
public:
    engine::Transform* Spinner = nullptr;  // the part that turns; template part, may be null
    float delta = 5.9f;                    // added to the very first spin only
    float spinTime = 3;                    // seconds of the main turn
    float spinTime2 = 2;                   // seconds of the settle-back
    float round = 12;                      // whole turns per spin
    float additionAngle = 14;              // overshoot, taken back by the settle
    int itemCount = 6;
    engine::Ease ease = engine::Ease::OutCirc;
    int timeSpin = 0;          // spins made by this wheel
    float currentAngle = 0;    // angle of the last slot landed on
    float totalAngle = 360;

    // Turns to slot `rewardIndex`; `finish` (may be empty) runs when the wheel
    // rests, unless the motion is cut (Stop) first.
    void PlaySpinAnim(int rewardIndex, std::function<void()> finish);
    bool IsTurning() const { return tween_ && tween_->IsActive(); }
    // Cuts a running spin and puts the wheel where it would have come to rest;
    // its finish does not run.
    void Stop();
    // Where the face rests after the spins so far, relative to its start (degrees, 0..360).
    float RestAngle() const;

    void OnDestroy() override;

private:
    engine::TweenPtr tween_;
    float restZ_ = 0;  // the face's Z angle once the running spin settles
};
