#pragma once
#include "engine/input/Haptics.h"

namespace engine {
class Behaviour;
}

// One call to the haptics service: a pulse of the given kind, as a rumble of
// every connected game controller. With no controller (or no haptics at all)
// it does nothing and says so once in the log.
class Vibrator {
public:
    // The line logged the first time a pulse finds nothing to rumble.
    static constexpr const char* kNoControllerLine = "Vibrator: no game controller can rumble, haptic pulses are skipped";

    // support: runs the later steps of a kind with several (optional; without
    // an active one only the first step is felt).
    static void Vibrate(engine::HapticType type, engine::Behaviour* support);
};
