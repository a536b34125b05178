/*
 * Maps the progress of a tween from 0 to 1 onto an eased value that starts at 0 and ends at 1.
 * Only OutBounce needs a helper, which the other bounce curves mirror and halve.
 */
#include "Engine/Tweens/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

float OutBounce(float t) {
    // Four arcs of falling height; the last lands on 1.
    constexpr float k = 7.5625f, d = 2.75f;
    // With k equal to d squared, this arc reaches exactly 1 at t = 1/d. The next ones are centred
    // on 1.5/d, 2.25/d and 2.625/d, and their offsets make them meet at 1: at t = 2/d the second
    // gives 0.25 + 0.75.
    if (t < 1 / d) return k * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t, float overshoot) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (t == 1) return 1;  // every easing lands exactly on its end
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        // Two half-size curves joined at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - (1 - t) * (1 - t) * (1 - t);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
        case Ease::InSine: return 1 - std::cos(t * Pi / 2);
        case Ease::OutSine: return std::sin(t * Pi / 2);
        case Ease::InOutSine: return (1 - std::cos(t * Pi)) / 2;
        // The only curve that uses overshoot. A value of 1 peaks at about 1.037 when t = 2/3, and
        // 0 turns it into OutCubic.
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + (overshoot + 1) * u * u * u + overshoot * u * u;
        }
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        // The first half runs OutBounce backwards, the second forwards: t = 0.25 gives (1 -
        // 0.765625) / 2, about 0.117.
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        case Ease::Spring:
            // A damped swing around the end whose amplitude also fades linearly, so it arrives at 1.
            return 1 - std::exp(-5 * t) * std::cos(4.5f * Pi * t) * (1 - t);
    }
    // Reached only by a value outside the enumerators, which is eased linearly; EaseName likewise
    // answers "Linear".
    return t;
}

const char* EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear: return "Linear";
        case Ease::InQuad: return "InQuad";
        case Ease::OutQuad: return "OutQuad";
        case Ease::InOutQuad: return "InOutQuad";
        case Ease::InCubic: return "InCubic";
        case Ease::OutCubic: return "OutCubic";
        case Ease::InOutCubic: return "InOutCubic";
        case Ease::InSine: return "InSine";
        case Ease::OutSine: return "OutSine";
        case Ease::InOutSine: return "InOutSine";
        case Ease::OutBack: return "OutBack";
        case Ease::InBounce: return "InBounce";
        case Ease::OutBounce: return "OutBounce";
        case Ease::InOutBounce: return "InOutBounce";
        case Ease::Spring: return "Spring";
    }
    return "Linear";
}

}  // namespace Engine
