/*
 * Plays a haptic pattern: the first step at once, the later ones from a coroutine on the
 * supporting behaviour. A first step that fails ends the pulse.
 */
#include "audio/Vibrator.h"

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"

namespace {
bool g_saidNoController = false;

void SayNoControllerOnce() {
    // The function-local static registers the reset just once, however often this runs.
    static const int resetId = engine::Statics::Register([] { g_saidNoController = false; });
    (void)resetId;
    if (g_saidNoController) return;
    g_saidNoController = true;
    engine::Debug::Log(Vibrator::kNoControllerLine);
}

bool RumbleStep(const engine::HapticStep& step) {
    engine::Haptics* haptics = engine::Haptics::Current();
    if (haptics && haptics->Rumble(step.lowFrequency, step.highFrequency, step.milliseconds)) return true;
    SayNoControllerOnce();
    return false;
}

// The steps after the first, each at its delay from the pulse's start (real time).
engine::Coroutine LaterSteps(std::vector<engine::HapticStep> steps) {
    // Delays count from the pulse's start, so each wait is the difference to the step before:
    // delays 0, 0.1 and 0.25 give waits of 0.1 and 0.15.
    float elapsed = steps.empty() ? 0.0f : steps.front().delaySeconds;
    for (std::size_t i = 1; i < steps.size(); ++i) {
        co_await engine::WaitForSecondsRealtime{steps[i].delaySeconds - elapsed};
        elapsed = steps[i].delaySeconds;
        RumbleStep(steps[i]);
    }
}
}  // namespace

void Vibrator::Vibrate(engine::HapticType type, engine::Behaviour* support) {
    const std::vector<engine::HapticStep>& steps = engine::Haptics::Pattern(type);
    if (steps.empty()) return;
    if (!RumbleStep(steps.front())) return;
    // LaterSteps takes its own copy of the steps, since it goes on running after this call
    // returns.
    if (steps.size() > 1 && support && support->gameObject() && support->gameObject()->activeInHierarchy())
        support->StartCoroutine(LaterSteps(steps));
}
