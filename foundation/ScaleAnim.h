#pragma once
#include "engine/core/Behaviour.h"
#include "engine/tween/Sequence.h"

namespace FerroExtension::UI::Animation {

// A pulse: the element's uniform scale goes to `scale` and back, forever, on
// real time. With autoPlay it starts the first time the element is enabled.
class ScaleAnim : public engine::Behaviour {
public:
    bool autoPlay = true;
    float originalScale = 1.0f;
    float scale = 0.9f;  // the pulse's far end
    float time = 0.7f;   // seconds out to `scale`
    float time2 = 0.4f;  // seconds back to originalScale
    engine::SequencePtr scaleTween;  // the running pulse; null when stopped
    bool isPlay = false;             // set by the first automatic start

    void OnEnable() override;
    void PlayAnim();
    void StopAnim();
};

}  // namespace FerroExtension::UI::Animation
