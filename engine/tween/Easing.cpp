/*
 * Turns a progress t from 0 to 1 into an eased value, and converts curves to and from their names.
 * Evaluate first pins the ends, then builds most curves from a few in shapes: one helper mirrors a
 * shape into its out form, another joins both halves into an in-out form. Parse and Name share one
 * table indexed by the enum's value.
 */
#include "engine/tween/Easing.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas, each touching 1 where it meets the next. As d * d equals n, the first reaches 1
// at t = 1 / d; the second bottoms out at 0.75 and is back at 1 by 2 / d, because n * (0.5 / d)^2
// is 0.25.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InElastic(float t) {
    // The ends are pinned because the formula misses 0 slightly: at t = 0 it would give about
    // -0.0005.
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
}

float OutElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
}

// In-out from an in curve: the in curve on the first half, its mirror on the second.
template <class F>
float InOut(F in, float t) {
    // Both halves meet at 0.5 because in(1) is 1. With a square curve, t = 0.75 gives 1 - 0.25 / 2
    // = 0.875.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

// Must keep the exact order of the Ease enum, as positions are cast to and from it.
constexpr std::string_view kNames[] = {
    "Linear",    "InSine",     "OutSine",      "InOutSine",  "InQuad",    "OutQuad",     "InOutQuad",  "InCubic",
    "OutCubic",  "InOutCubic", "InQuart",      "OutQuart",   "InOutQuart", "InQuint",    "OutQuint",   "InOutQuint",
    "InExpo",    "OutExpo",    "InOutExpo",    "InCirc",     "OutCirc",   "InOutCirc",   "InBack",     "OutBack",
    "InOutBack", "InElastic",  "OutElastic",   "InOutElastic", "InBounce", "OutBounce",  "InOutBounce",
};

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    constexpr float s = kBackOvershoot;
    auto inPow = [](float p) { return [p](float x) { return std::pow(x, p); }; };
    auto inSine = [](float x) { return 1 - std::cos(x * kPi / 2); };
    auto inExpo = [](float x) { return x <= 0 ? 0.0f : std::pow(2.0f, 10 * x - 10); };
    auto inCirc = [](float x) { return 1 - std::sqrt(1 - x * x); };
    // For a positive s this dips below 0 until x reaches s / (s + 1), then climbs to 1.
    auto inBack = [](float x) { return x * x * ((s + 1) * x - s); };
    auto inBounce = [](float x) { return 1 - OutBounce(1 - x); };
    // Plays an in curve backwards and upside down: a square at t = 0.25 gives 1 - 0.75 * 0.75 =
    // 0.4375.
    auto out = [t](auto in) { return 1 - in(1 - t); };
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return inSine(t);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return out(inPow(2));
        case Ease::InOutQuad: return InOut(inPow(2), t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return out(inPow(3));
        case Ease::InOutCubic: return InOut(inPow(3), t);
        case Ease::InQuart: return inPow(4)(t);
        case Ease::OutQuart: return out(inPow(4));
        case Ease::InOutQuart: return InOut(inPow(4), t);
        case Ease::InQuint: return inPow(5)(t);
        case Ease::OutQuint: return out(inPow(5));
        case Ease::InOutQuint: return InOut(inPow(5), t);
        case Ease::InExpo: return inExpo(t);
        case Ease::OutExpo: return out(inExpo);
        case Ease::InOutExpo: return InOut(inExpo, t);
        case Ease::InCirc: return inCirc(t);
        case Ease::OutCirc: return out(inCirc);
        case Ease::InOutCirc: return InOut(inCirc, t);
        case Ease::InBack: return inBack(t);
        case Ease::OutBack: return out(inBack);
        case Ease::InOutBack: return InOut(inBack, t);
        case Ease::InElastic: return InElastic(t);
        case Ease::OutElastic: return OutElastic(t);
        case Ease::InOutElastic: return InOut(InElastic, t);
        case Ease::InBounce: return inBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return InOut(inBounce, t);
    }
    return t;
}

// The match is exact, including case; when it fails, out keeps its old value.
bool Easing::Parse(std::string_view name, Ease& out) {
    for (std::size_t i = 0; i < std::size(kNames); ++i)
        if (kNames[i] == name) {
            out = static_cast<Ease>(i);
            return true;
        }
    return false;
}

std::string_view Easing::Name(Ease ease) {
    auto i = static_cast<std::size_t>(ease);
    // A negative value becomes a huge index in the cast, so this one check covers both sides and
    // yields an empty view.
    return i < std::size(kNames) ? kNames[i] : std::string_view{};
}

}  // namespace engine
