#pragma once
#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"

// A scrolling background: from where it starts, the element's anchored
// position slides to (0, -its height) over timeMove seconds of real time,
// linearly, and starts over, forever. Needs a RectTransform on its object.
class BGLoop : public engine::Behaviour {
public:
    float timeMove = 10.0f;  // scene data: seconds of one pass, > 0

    void Start() override;

private:
    engine::TweenPtr tween_;
};
