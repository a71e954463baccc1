#pragma once
#include "engine/input/Haptics.h"

namespace engine {

// No controller to rumble (headless, tests): every rumble is refused.
class NullHaptics final : public Haptics {
public:
    std::string name() const override { return "null"; }
    bool Rumble(float, float, int) override { return false; }
};

}  // namespace engine
