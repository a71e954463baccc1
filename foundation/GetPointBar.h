#pragma once
#include <functional>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Transform;
}

namespace FerroExtension::Common {
class RecylableObject;
}

namespace FerroExtension::UI {

// Icons that burst out of a point and fly into a bar: each pooled copy hops
// to a random spot near the start, flies to `icon`, and the bar's icon
// pulses as it arrives. Real time throughout; the waiting runs on the bar,
// so hiding the bar drops the finish callback.
class GetPointBar : public engine::Behaviour {
public:
    using Callback = std::function<void()>;

    engine::Transform* icon = nullptr;                   // the bar's target icon; null: the bar itself
    Common::RecylableObject* iconPrefab = nullptr;       // template of the flying icons
    float jumpPower = 50.0f;   // height of the hop, world units
    float jumpRange = 100.0f;  // world units either side of the start, X and Y
    engine::SequencePtr iconSeq;  // the target icon's pulse
    float timeDelay = 0.05f;   // not consulted

    // Icons in flight from every call not yet arrived.
    int IconsInFlight() const { return inFlight_; }

    // pos: world position the icons start from. quantities <= 0 spawns
    // nothing and calls finish at once. stepFinish runs as each icon arrives,
    // finish once none is in flight; either may be empty. Needs the pool and
    // iconPrefab; without them no icon flies.
    void PlayGetPointEffect(glm::vec3 pos, int quantities, Callback stepFinish, Callback finish);

private:
    engine::Coroutine Play(glm::vec3 pos, int quantities, Callback stepFinish, Callback finish);
    void Arrive(Common::RecylableObject* copy, const Callback& stepFinish);
    int inFlight_ = 0;
};

}  // namespace FerroExtension::UI
