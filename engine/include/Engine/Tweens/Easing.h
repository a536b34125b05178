#pragma once
// Easing functions over t in [0, 1]. Every one starts at 0 and ends exactly at 1; OutBack and
// Spring overshoot on the way.
namespace Engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    OutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Spring,
};

// The classic out-back overshoot: about 10% past the end.
constexpr float DefaultOvershoot = 1.70158f;

float Evaluate(Ease ease, float t, float overshoot = DefaultOvershoot);
const char* EaseName(Ease ease);

}  // namespace Engine
