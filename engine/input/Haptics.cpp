/*
 * Keeps track of the current haptics instance and holds the fixed table of rumble steps for each
 * kind of pulse. Instances are chained through previous_: building one puts it in front, and
 * destroying the front one brings back the one before it.
 */
#include "engine/input/Haptics.h"

#include <map>

#include "engine/core/Statics.h"

namespace engine {
namespace {
Haptics* g_current = nullptr;
}

Haptics::Haptics() : previous_(g_current) {
    static const int resetId = Statics::Register([] { g_current = nullptr; });
    (void)resetId;
    g_current = this;
}

Haptics::~Haptics() {
    // An instance that is not in front leaves the current one alone when it goes.
    if (g_current == this) g_current = previous_;
}

Haptics* Haptics::Current() { return g_current; }

const std::vector<HapticStep>& Haptics::Pattern(HapticType type) {
    // Impacts are one tap, from a soft thud to a hard knock; notifications are
    // two or three taps, as on a phone.
    static const std::map<HapticType, std::vector<HapticStep>> patterns = {
        {HapticType::Selection, {{0.0f, 0.0f, 0.35f, 20}}},
        {HapticType::Success, {{0.0f, 0.3f, 0.5f, 40}, {0.12f, 0.5f, 0.8f, 60}}},
        {HapticType::Warning, {{0.0f, 0.6f, 0.6f, 60}, {0.15f, 0.4f, 0.4f, 60}}},
        {HapticType::Failure, {{0.0f, 0.7f, 0.5f, 50}, {0.1f, 0.7f, 0.5f, 50}, {0.2f, 0.9f, 0.6f, 80}}},
        {HapticType::LightImpact, {{0.0f, 0.15f, 0.4f, 25}}},
        {HapticType::MediumImpact, {{0.0f, 0.45f, 0.6f, 35}}},
        {HapticType::HeavyImpact, {{0.0f, 0.9f, 0.7f, 50}}},
        {HapticType::RigidImpact, {{0.0f, 0.3f, 1.0f, 20}}},
        {HapticType::SoftImpact, {{0.0f, 0.4f, 0.1f, 45}}},
        {HapticType::None, {}},
    };
    // None has an empty row of its own, because at() throws for a type that is missing from the
    // table.
    return patterns.at(type);
}

}  // namespace engine
