/*
 * Builds the animator controllers that characters, pets and pick-ups play, and registers a builder
 * for each of them under a name. The small tables at the top pair set names with a body kind or
 * weapon style; Register and Names both walk them, so a new row reaches both. A character
 * controller has a base layer for whole-body states and a masked layer for strikes, both driven by
 * the same parameters. The clips hold no key frames: MakeClip gives each one a sampler that asks
 * KitPosesTarnwick for the pose at the current time.
 */
#include "content/models/KitAnimationSetsTarnwick.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorControllerRegistry.h"

namespace {
using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::AnimatorControllerParameterType;
using engine::AnimatorStateTransition;
using Kind = KitPosesTarnwick::Kind;

// Kept out of kBaseStates, so a change to this state matches no transition on the base layer. It
// is also the threshold for cutting a strike short, so a state that should interrupt one needs a
// higher number.
constexpr int kAttack = 2;
// The base layer's states: the character animation states other than the attack.
constexpr struct {
    // Compared with StateType and passed on to Pose. It is not the row's position: BlindFold is 3
    // but sits at row 2.
    int state;
    const char* name;
} kBaseStates[] = {{0, "Idle"}, {1, "Run"}, {3, "BlindFold"}, {4, "Found"}, {5, "Die"}, {6, "Win"}};
// Indexed by attack type, so it needs at least kAttackTypes entries.
constexpr const char* kAttackStates[] = {"Attack0", "Attack1", "Attack2"};

// Cross-fades, seconds.
constexpr float kLocomotionFade = 0.15f;  // between the base layer's states
constexpr float kStrikeFadeIn = 0.05f;    // short: the blow must show at once
// Used both when a strike runs out and when another state cuts it short.
constexpr float kStrikeFadeOut = 0.1f;
constexpr float kPetFade = 0.15f;

const char* KindName(Kind k) {
    switch (k) {
        case Kind::Biped: return "Biped";
        case Kind::Arms: return "Arms";
        case Kind::Blob: return "Blob";
        case Kind::Floater: return "Floater";
        case Kind::Quadruped: return "Quadruped";
        case Kind::Flyer: return "Flyer";
        case Kind::Spin: return "Spin";
    }
    return "";
}

// The joints the strikes take over; the rest keeps the base layer's motion.
std::vector<std::string> StrikeMask(Kind kind) {
    // The names must match KitPosesTarnwick::JointName. The legs stay out because an attack pose
    // leaves them at zero, which would freeze a running biped's stride.
    switch (kind) {
        case Kind::Biped: return {"ArmL", "ArmR", "Head"};
        case Kind::Arms: return {"ArmL", "ArmR"};
        default: return {};  // blobs and floaters strike with the whole body
    }
}

using Style = KitPosesTarnwick::Style;
// One row makes two sets of the same style: arms is built with Kind::Arms, fullBody with
// Kind::Biped.
struct WeaponSets {
    const char* arms;
    const char* fullBody;
    Style style;
};
// DefaultSetOf spells out the melee names again, so a rename has to be made in both places.
constexpr WeaponSets kWeaponSets[] = {{"ArmsMelee", "FullBodyMelee", Style::Melee},
                                      {"ArmsPistol", "FullBodyPistol", Style::Pistol},
                                      {"ArmsBow", "FullBodyBow", Style::Bow},
                                      {"ArmsRifle", "FullBodyRifle", Style::Rifle}};

// Serves clip names, keeping the attack clips of different styles apart.
const char* StyleName(Style s) {
    switch (s) {
        case Style::Melee: return "Melee";
        case Style::Pistol: return "Pistol";
        case Style::Rifle: return "Rifle";
        case Style::Bow: return "Bow";
    }
    return "";
}
constexpr struct {
    const char* name;
    Kind kind;
} kSeekerSets[] = {{"SeekerBiped", Kind::Biped}, {"SeekerBlob", Kind::Blob}, {"SeekerFloater", Kind::Floater}};
constexpr struct {
    const char* name;
    Kind kind;
} kPetSets[] = {{"PetQuadruped", Kind::Quadruped}, {"PetFlyer", Kind::Flyer}};
constexpr const char* kPickupSet = "Pickup";

// Fills in the parts shared by all transitions here; callers set exit time or self-transition on
// the returned value before adding it.
AnimatorStateTransition To(int destination, float duration, std::vector<engine::AnimatorCondition> conditions) {
    AnimatorStateTransition t;
    t.destination = destination;
    t.duration = duration;
    t.conditions = std::move(conditions);
    return t;
}
}  // namespace

// The name is built from what changes the pose: a biped's idle is "Biped.0", its second bow attack
// "Biped.2.1.Bow", and the pick-up motion plain "Spin". Attack type and style are left out for
// other states because Pose reads them for attacks alone.
std::shared_ptr<engine::AnimationClip> KitAnimationSetsTarnwick::MakeClip(Kind kind, int state, int attackType,
                                                                         Style style) {
    const bool spin = kind == Kind::Spin;
    std::string name = std::string(KindName(kind)) + (spin ? "" : "." + std::to_string(state));
    if (!spin && state == kAttack) name += "." + std::to_string(attackType) + "." + StyleName(style);
    // Over its 40 s the spin makes 16 whole turns and 25 whole bobs, so the loop closes without a
    // jump.
    auto clip = std::make_shared<engine::AnimationClip>(name, spin ? KitPosesTarnwick::kSpinLength : KitPosesTarnwick::Length(state),
                                                        spin || KitPosesTarnwick::Loops(state));
    std::vector<std::string> joints;
    // Must follow the order of the Joint enum, since Pose writes its results by that index.
    for (int j = 0; j < KitPosesTarnwick::kJoints; ++j) joints.emplace_back(KitPosesTarnwick::JointName(j));
    clip->SetJoints(std::move(joints));
    // Captures by value because the sampler runs after this call has returned. Pose fills kJoints
    // entries, so out must have room for all of them.
    clip->SetSampler([kind, state, attackType, style](float t, engine::JointPose* out) {
        KitPosesTarnwick::Pose(kind, state, attackType, t, out, style);
    });
    if (!spin && state == kAttack) {
        // On the 0.6 s attack clip these fall at 0.21 s and 0.54 s. The first matches the 0.35
        // peak written into the strike and firing poses, so the two must be moved together.
        clip->AddEventAtNormalizedTime("Attack", kAttackEventTime);
        clip->AddEventAtNormalizedTime("EndAttack", kEndAttackEventTime);
    }
    return clip;
}

// The style reaches the attack clips alone; the base states look the same in every weapon set of a
// kind.
std::shared_ptr<const AnimatorController> KitAnimationSetsTarnwick::MakeCharacterSet(const std::string& name, Kind kind,
                                                                                    Style style) {
    auto c = std::make_shared<AnimatorController>(name);
    c->AddParameter("StateType", AnimatorControllerParameterType::Int);
    c->AddParameter("OnChangeState", AnimatorControllerParameterType::Trigger);
    c->AddParameter("AttackType", AnimatorControllerParameterType::Int);
    const int base = c->AddLayer("Base");
    for (const auto& s : kBaseStates) {
        int index = c->AddState(base, s.name, MakeClip(kind, s.state));
        // Starting from any state spares a transition for every pair of states. The two conditions
        // work together: the trigger says that something changed, the number says which state to
        // enter.
        c->AddAnyStateTransition(base, To(index, kLocomotionFade,
                                          {{AnimatorConditionMode::If, "OnChangeState", 0},
                                           {AnimatorConditionMode::Equals, "StateType", static_cast<float>(s.state)}}));
    }
    const int strikes = c->AddLayer("Attack", 1.0f, StrikeMask(kind));
    // Has no clip, so the layer adds no pose of its own while no strike is playing.
    const int empty = c->AddState(strikes, "Empty", nullptr);
    for (int a = 0; a < kAttackTypes; ++a) {
        int index = c->AddState(strikes, kAttackStates[a], MakeClip(kind, kAttack, a, style));
        AnimatorStateTransition start = To(index, kStrikeFadeIn,
                                           {{AnimatorConditionMode::If, "OnChangeState", 0},
                                            {AnimatorConditionMode::Equals, "StateType", static_cast<float>(kAttack)},
                                            {AnimatorConditionMode::Equals, "AttackType", static_cast<float>(a)}});
        start.canTransitionToSelf = true;  // a new attack restarts the strike
        c->AddAnyStateTransition(strikes, start);
        // With no conditions, the exit time alone decides: the strike is held to its end, after
        // both of its events have passed.
        AnimatorStateTransition done = To(empty, kStrikeFadeOut, {});
        done.hasExitTime = true;
        done.exitTime = 1.0f;
        c->AddTransition(strikes, index, done);
        // The early way out. States 3 to 6 pass the test, while idle (0) and run (1) do not, so a
        // character can start or stop running without losing the blow.
        c->AddTransition(strikes, index,
                         To(empty, kStrikeFadeOut,
                            {{AnimatorConditionMode::If, "OnChangeState", 0},
                             {AnimatorConditionMode::Greater, "StateType", static_cast<float>(kAttack)}}));
    }
    return c;
}

// Uses one trigger per state instead of a state number. The 0 and 1 given to MakeClip are Pose's
// idle and run.
std::shared_ptr<const AnimatorController> KitAnimationSetsTarnwick::MakePetSet(const std::string& name, Kind kind) {
    auto c = std::make_shared<AnimatorController>(name);
    c->AddParameter("Run", AnimatorControllerParameterType::Trigger);
    c->AddParameter("Idle", AnimatorControllerParameterType::Trigger);
    const int base = c->AddLayer("Base");
    const int idle = c->AddState(base, "Idle", MakeClip(kind, 0));
    const int run = c->AddState(base, "Run", MakeClip(kind, 1));
    c->AddAnyStateTransition(base, To(run, kPetFade, {{AnimatorConditionMode::If, "Run", 0}}));
    c->AddAnyStateTransition(base, To(idle, kPetFade, {{AnimatorConditionMode::If, "Idle", 0}}));
    return c;
}

std::shared_ptr<const AnimatorController> KitAnimationSetsTarnwick::MakePickupSet(const std::string& name) {
    auto c = std::make_shared<AnimatorController>(name);
    c->AddLayer("Base");
    // Layer 0 is the one just added. The state number has no effect on a spin clip, and with no
    // transitions the motion never leaves this state.
    c->AddState(0, "Spin", MakeClip(Kind::Spin, 0));
    return c;
}

// Built on the first call and kept for the life of the program, so the reference stays valid. It
// must list the same tables that Register walks.
const std::vector<std::string>& KitAnimationSetsTarnwick::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& w : kWeaponSets) n.insert(n.end(), {w.arms, w.fullBody});
        for (const auto& s : kSeekerSets) n.emplace_back(s.name);
        for (const auto& p : kPetSets) n.emplace_back(p.name);
        n.emplace_back(kPickupSet);
        return n;
    }();
    return names;
}

// The human flag matters for bipeds alone. The names returned must be ones that Register adds.
const char* KitAnimationSetsTarnwick::DefaultSetOf(Kind kind, bool human) {
    switch (kind) {
        case Kind::Arms: return "ArmsMelee";
        case Kind::Biped: return human ? "FullBodyMelee" : "SeekerBiped";
        case Kind::Blob: return "SeekerBlob";
        case Kind::Floater: return "SeekerFloater";
        case Kind::Quadruped: return "PetQuadruped";
        case Kind::Flyer: return "PetFlyer";
        case Kind::Spin: return kPickupSet;
    }
    return kPickupSet;
}

void KitAnimationSetsTarnwick::Register() {
    using Registry = engine::AnimatorControllerRegistry;
    for (const auto& w : kWeaponSets) {
        // Copied, then captured by value, because the builders may run long after this loop has
        // ended.
        std::string arms = w.arms, full = w.fullBody;
        Style style = w.style;
        Registry::Register(arms, [arms, style] { return MakeCharacterSet(arms, Kind::Arms, style); });
        Registry::Register(full, [full, style] { return MakeCharacterSet(full, Kind::Biped, style); });
    }
    for (const auto& s : kSeekerSets) {
        std::string name = s.name;
        Kind kind = s.kind;
        // No style is passed, so seekers strike with the melee poses.
        Registry::Register(name, [name, kind] { return MakeCharacterSet(name, kind); });
    }
    for (const auto& p : kPetSets) {
        std::string name = p.name;
        Kind kind = p.kind;
        Registry::Register(name, [name, kind] { return MakePetSet(name, kind); });
    }
    Registry::Register(std::string(kPickupSet), [] { return MakePickupSet(kPickupSet); });
}
