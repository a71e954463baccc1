#include "autopilot/AutopilotSkillTarnwick.h"

#include "autopilot/AutopilotTarnwick.h"

namespace {
struct Grade {
    const char* name;
    float minReaction, maxReaction;  // game seconds before an opponent newly seen is faced
    float aimError;                  // degrees either way of the first aim
    float aimSettle;                 // seconds the first aim takes to come true
    float offDayChance;              // games played slower and less precisely
    float viewMetres;                // farther than this nothing is made out
    float memorySeconds;             // how long an opponent out of sight is remembered
    float lookAroundDegrees;         // how far the view sweeps either way while searching
    float replanSeconds;             // between two choices of where to go
};
constexpr Grade kGrades[] = {
    {"low", 1.0f, 2.0f, 30.0f, 3.0f, 0.5f, 15.0f, 4.0f, 15.0f, 1.0f},
    {"mid", 0.3f, 0.6f, 12.0f, 1.5f, 0.3f, 30.0f, 10.0f, 45.0f, 0.5f},
    {"high", 0.1f, 0.2f, 3.0f, 0.8f, 0.05f, 45.0f, 30.0f, 70.0f, 0.3f},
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
    a.aimSettleSeconds = g.aimSettle;
    a.replanSeconds = g.replanSeconds;
    a.offDayChance = g.offDayChance;
    a.sight.viewMetres = g.viewMetres;
    a.sight.memorySeconds = g.memorySeconds;
    a.lookAroundDegrees = g.lookAroundDegrees;
}
