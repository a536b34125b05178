#pragma once
// A curve through keyframes (time, value) with tangents, evaluated by cubic Hermite
// interpolation between neighbouring keys. Before the first key it holds the first value,
// after the last key the last. Used as a tween easing and for animation clip tracks.
#include <utility>
#include <vector>

namespace Engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Straight lines between the points.
    static AnimationCurve Linear(std::vector<std::pair<float, float>> points);
    // A smooth curve through the points, flat at both ends.
    static AnimationCurve Smooth(std::vector<std::pair<float, float>> points);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return keys_; }
    bool Empty() const { return keys_.empty(); }
    float Duration() const { return keys_.empty() ? 0 : keys_.back().time - keys_.front().time; }

private:
    std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace Engine
