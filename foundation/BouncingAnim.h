#pragma once
#include "engine/core/Behaviour.h"
#include "engine/tween/Sequence.h"

// A squash-and-stretch bounce: the X scale overshoots and the Y scale
// mirrors it around originalScale, numberOfBounc times with each bounce
// shorter (divided by softScale) and weaker on the other side, then a rest
// of delayTimePerLoop seconds. Looping, it repeats forever on real time; not
// looping it plays once on game time. With autoPlay it starts the first
// time the element is enabled.
class BouncingAnim : public engine::Behaviour {
public:
    // The values AutoSetUp restores.
    struct Settings {
        bool autoPlay = true;
        bool Loop = true;
        float originalScale = 1.0f;
        float delayTimePerLoop = 2.0f;  // seconds of rest after the bounces
        float softScale = 1.5f;         // each bounce's time and power divide by it, > 0
        int numberOfBounc = 4;          // [Limit: >= 0]
        float startBouncPower = 0.5f;   // the first bounce's scale offset
        float firstBouncTime = 0.2f;    // seconds of the first bounce
    };
    bool autoPlay = Settings{}.autoPlay;
    bool Loop = Settings{}.Loop;
    bool played = false;  // set by the first automatic start
    float originalScale = Settings{}.originalScale;
    float delayTimePerLoop = Settings{}.delayTimePerLoop;
    float softScale = Settings{}.softScale;
    int numberOfBounc = Settings{}.numberOfBounc;
    float startBouncPower = Settings{}.startBouncPower;
    float firstBouncTime = Settings{}.firstBouncTime;
    engine::SequencePtr bouncingTween;   // the X scale's motion; null when stopped
    engine::SequencePtr bouncingTweenY;  // the Y scale's motion, alongside

    void OnEnable() override;
    void PlayAnim();
    void StopAnim();
    // Every field back to its default; played cleared.
    void AutoSetUp();
};
