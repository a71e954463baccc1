#pragma once
#include "engine/input/Haptics.h"

namespace engine {

// Rumbles every game controller the platform layer has opened, through SDL.
// Without SDL's controller subsystem or without a controller it refuses.
class SdlHaptics final : public Haptics {
public:
    std::string name() const override { return "sdl"; }
    bool Rumble(float lowFrequency, float highFrequency, int milliseconds) override;
};

}  // namespace engine
