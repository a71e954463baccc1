#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

// The ears of the 3D sounds (on the camera). The last one enabled is heard.
class AudioListener : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
