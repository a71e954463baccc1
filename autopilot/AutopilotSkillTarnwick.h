#pragma once
#include <optional>
#include <string>

class AutopilotTarnwick;

// The autopilot's three grades of skill, as people differ: how fast it reacts
// to an opponent it sees, how far off its first aim is, how often it has an
// off day, how far it makes things out and how long it remembers them. Mid
// is the default and plays as the autopilot always has.
enum class AutopilotSkillTarnwick { Low, Mid, High };

struct AutopilotSkillsTarnwick {
    // "low", "mid", "high"; absent for another name.
    static std::optional<AutopilotSkillTarnwick> FromName(const std::string& name);
    static const char* Name(AutopilotSkillTarnwick skill);
    // Sets the autopilot's tunables of that grade.
    static void Apply(AutopilotSkillTarnwick skill, AutopilotTarnwick& autopilot);
};
