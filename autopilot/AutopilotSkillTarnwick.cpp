#include "autopilot/AutopilotSkillTarnwick.h"

#include "autopilot/AutopilotTarnwick.h"

namespace {
struct Grade {
    const char* name;
    float minReaction, maxReaction;  // game seconds before an opponent newly seen is faced
    float aimError;                  // degrees either way of the first aim
    float offDayChance;              // games played slower and less precisely
    float viewMetres;                // farther than this nothing is made out
    float memorySeconds;             // how long an opponent out of sight is remembered
    float lookAroundDegrees;         // how far the view sweeps either way while searching
};
constexpr Grade kGrades[] = {
    {"low", 0.6f, 1.2f, 20.0f, 0.4f, 20.0f, 5.0f, 25.0f},
    {"mid", 0.3f, 0.6f, 12.0f, 0.3f, 30.0f, 10.0f, 45.0f},
    {"high", 0.15f, 0.3f, 5.0f, 0.1f, 40.0f, 20.0f, 60.0f},
};
}  // namespace

std::optional<AutopilotSkillTarnwick> AutopilotSkillsTarnwick::FromName(const std::string& name) {
    for (int i = 0; i < 3; ++i)
        if (name == kGrades[i].name) return static_cast<AutopilotSkillTarnwick>(i);
    return std::nullopt;
}

const char* AutopilotSkillsTarnwick::Name(AutopilotSkillTarnwick skill) {
    return kGrades[static_cast<int>(skill)].name;
}

void AutopilotSkillsTarnwick::Apply(AutopilotSkillTarnwick skill, AutopilotTarnwick& a) {
    const Grade& g = kGrades[static_cast<int>(skill)];
    a.minFaceReactionSeconds = g.minReaction;
    a.maxFaceReactionSeconds = g.maxReaction;
    a.aimErrorDegrees = g.aimError;
    a.offDayChance = g.offDayChance;
    a.sight.viewMetres = g.viewMetres;
    a.sight.memorySeconds = g.memorySeconds;
    a.lookAroundDegrees = g.lookAroundDegrees;
}
