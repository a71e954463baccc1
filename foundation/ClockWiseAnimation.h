#pragma once
#include "engine/core/Behaviour.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Transform;
}

namespace FerroExtension::UI::Animation {

// The multiplier needle: it swings from +89 to -89 degrees about Z and back,
// timeDo seconds each way (in-out sine, real time), forever, restarting
// every time it is enabled. GetMultiplyByAngle reads the multiplier it
// points at.
class ClockWiseAnimation : public engine::Behaviour {
public:
    float timeDo = 0.5f;
    engine::Transform* rect = nullptr;  // the needle; null: this object
    engine::SequencePtr currentSeq;

    void OnEnable() override;
    void StartClock();
    void StopClock();
    // 5, 4, 3 or 2 by the needle's angle: from the Z part q of its local
    // rotation (q = sin of half the angle): 5 when q <= -0.6; else 4 for
    // -0.6111111 <= q < -0.21111111; else 3 for -0.2 <= q < 0.44444445;
    // else 2 (also the narrow gap between -0.2111 and -0.2).
    int GetMultiplyByAngle() const;

private:
    engine::Transform& Needle() const;
};

}  // namespace FerroExtension::UI::Animation
