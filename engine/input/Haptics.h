#pragma once
#include <string>
#include <vector>

namespace engine {

// The kinds of haptic pulse a phone's haptics service offers. On desktop each
// is a short rumble of the connected game controllers.
enum class HapticType {
    Selection, Success, Warning, Failure,
    LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact,
    None
};

// One step of a pulse: both motors of a controller for `milliseconds`,
// starting `delaySeconds` (real time) after the pulse began.
struct HapticStep {
    float delaySeconds = 0.0f;
    float lowFrequency = 0.0f;   // 0..1, the heavy motor
    float highFrequency = 0.0f;  // 0..1, the light motor
    int milliseconds = 0;
};

// Where rumbles go. The newest instance is the current one (the app picks the
// SDL one with a window; headless and in tests a NullHaptics). Main thread only.
class Haptics {
public:
    Haptics();
    virtual ~Haptics();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    // Null when none exists.
    static Haptics* Current();

    virtual std::string name() const = 0;
    // Starts one rumble on every connected controller that can rumble; false
    // when there was none (nothing happens then).
    virtual bool Rumble(float lowFrequency, float highFrequency, int milliseconds) = 0;

    // The steps of each kind: one or more rumbles; None has none. Kept short
    // (at most 0.3 s in all) so that a pulse per attack never blurs together.
    static const std::vector<HapticStep>& Pattern(HapticType type);

private:
    Haptics* previous_;
};

}  // namespace engine
