#include "content/models/KitPosesTarnwick.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/Transform.h"

namespace {
constexpr const char* kNames[] = {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR", "Tail", "WingL", "WingR"};
float Wave(float t, float cycles = 1.0f) { return std::sin(t * glm::two_pi<float>() * cycles); }
// 0 -> 1 -> 0 over the clip, fast in, slower out: the shape of a strike.
float Strike(float t) { return t < 0.35f ? t / 0.35f : 1.0f - (t - 0.35f) / 0.65f; }
void Set(engine::JointPose* out, int joint, const glm::vec3& euler, const glm::vec3& offset = glm::vec3(0.0f)) {
    out[joint].position = offset;
    out[joint].rotation = engine::EulerToQuat(euler);
}
}  // namespace

const char* KitPosesTarnwick::JointName(int joint) { return joint >= 0 && joint < kJoints ? kNames[joint] : ""; }

float KitPosesTarnwick::Length(int state) {
    switch (state) {
        case 0: return 2.0f;
        case 1: return 0.6f;
        case 2: return 0.6f;
        case 3: return 1.5f;
        case 4: return 1.0f;
        case 5: return 1.0f;
        case 6: return 0.8f;
        default: return 1.0f;
    }
}

bool KitPosesTarnwick::Loops(int state) { return state == 0 || state == 1 || state == 3 || state == 6; }

void KitPosesTarnwick::Pose(Kind kind, int state, int attackType, float t, engine::JointPose* out, Style style) {
    for (int i = 0; i < kJoints; ++i) out[i] = engine::JointPose{};
    t = std::clamp(t, 0.0f, 1.0f);
    if (kind == Kind::Spin) {
        const float seconds = t * kSpinLength;
        // Turns once every 2.5 s and bobs 8 cm.
        Set(out, kBody, {0, std::fmod(seconds * 144.0f, 360.0f), 0}, {0, 0.08f * Wave(seconds / 1.6f), 0});
        return;
    }
    const float cycle = Wave(t);
    const bool legs = kind == Kind::Biped || kind == Kind::Quadruped;
    const bool quad = kind == Kind::Quadruped;
    const float hover = kind == Kind::Floater || kind == Kind::Flyer ? 0.12f * Wave(t, state == 0 ? 2 : 1) : 0.0f;
    glm::vec3 body(0.0f), head(0.0f), armL(0.0f), armR(0.0f), legL(0.0f), legR(0.0f), tail(0.0f), wings(0.0f);
    glm::vec3 bodyOffset(0, hover, 0);
    float squash = 1.0f;  // blobs stretch and squash instead of stepping
    switch (state) {
        case 1: {  // run: two strides per cycle
            float s = Wave(t);
            legL.x = 38 * s;
            legR.x = -38 * s;
            armL.x = -32 * s;
            armR.x = 32 * s;
            body.x = quad ? 0 : 8;
            bodyOffset.y += 0.05f * std::fabs(Wave(t, 2)) * (legs ? 1 : 0);
            squash = 1.0f + 0.12f * Wave(t, 2);
            tail.y = 25 * s;
            wings.z = 35 * Wave(t, 2);
            break;
        }
        case 2: {
            if (style != Style::Melee && (kind == Kind::Biped || kind == Kind::Arms)) {
                // Raise the weapon (0 .. 0.2), fire at 0.35 with a kick that fades
                // over 0.25, lower it again over the last quarter.
                const float aim = std::min(1.0f, t / 0.2f) * (t > 0.75f ? 1.0f - (t - 0.75f) / 0.25f : 1.0f);
                const float kick = t >= 0.35f ? std::max(0.0f, 1.0f - (t - 0.35f) / 0.25f) : 0.0f;
                const float variant = static_cast<float>(attackType);  // 0..2: a little higher, a little turned
                if (style == Style::Pistol) {
                    armR.x = -(85 + 5 * variant) * aim - 25 * kick;
                    if (attackType == 1) {  // both hands on the grip
                        armL.x = armR.x;
                        armL.y = 25 * aim;
                    }
                    body.y = attackType == 2 ? 12 * aim : 0;
                } else if (style == Style::Rifle) {
                    armR.x = -80 * aim - 12 * kick;
                    armL.x = -(95 + 4 * variant) * aim - 12 * kick;
                    armL.y = 30 * aim;
                    bodyOffset.z = -0.04f * kick;  // the stock pushes back
                    body.y = (variant - 1) * 6 * aim;
                } else {  // bow: the bow arm forward, the string hand draws back until the release
                    const float draw = t < 0.35f ? t / 0.35f : 0.0f;
                    armL.x = -(88 + 3 * variant) * aim;
                    armR.x = -88 * aim;
                    armR.y = 45 * draw * aim;
                    armL.x -= 8 * kick;
                    body.y = -8 * aim;
                }
                head.x = 4 * kick - 3 * aim;
                body.x = -4 * kick;
                break;
            }
            // Three strikes: overhead, side slash, two-handed thrust.
            float k = Strike(t);
            if (attackType == 0) {
                armR.x = -160 * k + 20;
                body.x = 10 * k;
            } else if (attackType == 1) {
                armR.x = -85;
                armR.y = -70 + 120 * t;
                body.y = 25 - 50 * t;
            } else {
                armL.x = armR.x = -85 * k;
                bodyOffset.z = 0.12f * k;
            }
            squash = 1.0f - 0.2f * k;
            head.x = 10 * k;
            wings.z = 50 * k;
            break;
        }
        case 3: {  // blindfold: hands over the eyes, head bowed, a slow sway
            armL.x = armR.x = -140;
            armL.z = -28;
            armR.z = 28;
            head.x = 18;
            body.z = 3 * Wave(t);
            break;
        }
        case 4: {  // found: a start, arms thrown up
            float k = std::min(1.0f, t * 4.0f);
            armL.x = armR.x = -150 * k;
            armL.z = -25 * k;
            armR.z = 25 * k;
            bodyOffset.y += 0.15f * std::sin(std::min(1.0f, t * 2.0f) * glm::pi<float>());
            head.x = -15 * k;
            break;
        }
        case 5: {  // die: topple backwards and stay down
            float k = std::min(1.0f, t * 1.6f);
            k = k * k;
            body.x = -85 * k;
            bodyOffset.y -= (legs && !quad ? 0.55f : 0.2f) * k;
            armL.z = -60 * k;
            armR.z = 60 * k;
            squash = 1.0f - 0.5f * k;
            break;
        }
        case 6: {  // win: hop with both arms waving
            float hop = std::fabs(Wave(t * 0.5f));
            bodyOffset.y += 0.25f * hop;
            armL.x = armR.x = -160;
            armL.z = -20 - 20 * Wave(t);
            armR.z = 20 + 20 * Wave(t);
            squash = 1.0f + 0.15f * hop;
            wings.z = 40 * Wave(t);
            break;
        }
        default: {  // idle: breathing, a small arm sway
            armL.z = -4 - 3 * cycle;
            armR.z = 4 + 3 * cycle;
            head.y = 8 * Wave(t * 0.5f);
            bodyOffset.y += 0.01f * cycle;
            squash = 1.0f + 0.04f * cycle;
            tail.y = 15 * cycle;
            wings.z = 12 * cycle;
            break;
        }
    }
    if (quad) {  // the front legs are the arms of a four-legged body
        armL.x = -legR.x;
        armR.x = -legL.x;
        armL.z = armR.z = 0;
        armL.y = armR.y = 0;
    }
    Set(out, kBody, body, bodyOffset);
    // Volume-keeping squash and stretch.
    if (kind == Kind::Blob) out[kBody].scale = {1.0f / std::sqrt(squash), squash, 1.0f / std::sqrt(squash)};
    Set(out, kHead, head);
    Set(out, kArmL, armL);
    Set(out, kArmR, armR);
    Set(out, kLegL, legL);
    Set(out, kLegR, legR);
    Set(out, kTail, tail);
    Set(out, kWingL, {0, 0, -wings.z});
    Set(out, kWingR, {0, 0, wings.z});
}
