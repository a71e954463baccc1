#pragma once
#include "engine/animation/JointPose.h"

// The poses of the model kit's motions, as pure functions of the motion and
// a normalised time: the kit's animation clips sample them (so a clip's pose
// is exactly this one, with no baking error). Joints by name, in this order:
// "Body", "Head", "ArmL", "ArmR", "LegL", "LegR", "Tail", "WingL", "WingR"
// (a model may lack any). Motions are the character animation states: 0 idle,
// 1 run, 2 attack (attackType 0..2: overhead, side slash, two-handed thrust;
// or three ways of aiming a gun or a bow),
// 3 blindfold, 4 found, 5 die, 6 win.
class KitPosesTarnwick {
public:
    enum class Kind { Biped, Arms, Blob, Floater, Quadruped, Flyer, Spin };
    // How a body with arms attacks: the three strikes, or aiming and firing
    // (the shot or the arrow's release at the strike's peak, 0.35). Bodies
    // without arms always strike.
    enum class Style { Melee, Pistol, Rifle, Bow };
    enum Joint { kBody, kHead, kArmL, kArmR, kLegL, kLegR, kTail, kWingL, kWingR, kJoints };
    static const char* JointName(int joint);

    // Clip length of a state, seconds at speed 1; idle, run, blindfold and win loop.
    static float Length(int state);
    static bool Loops(int state);
    // A pick-up turns once every 2.5 s and bobs every 1.6 s: both repeat every 40 s.
    static constexpr float kSpinLength = 40.0f;

    // Writes all kJoints poses (relative to rest) of a state at normalizedTime in [0, 1].
    // Spin ignores the state and reads normalizedTime over kSpinLength.
    static void Pose(Kind kind, int state, int attackType, float normalizedTime, engine::JointPose* out,
                     Style style = Style::Melee);
};
