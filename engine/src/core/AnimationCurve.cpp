/*
 * Builds keyframe lists and reads values off them. Both factories sort their points, derive
 * tangents from neighbouring points and hand the keys to the sorting constructor, so Evaluate can
 * count on time order for its binary search.
 */
#include "Engine/Tweens/AnimationCurve.h"

#include <algorithm>

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Stable, so keys sharing a time keep the order they were given in; the curve jumps at that
    // time to the last of them.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(std::vector<std::pair<float, float>> points) {
    std::sort(points.begin(), points.end());
    std::vector<Keyframe> keys;
    for (std::size_t i = 0; i < points.size(); ++i) {
        Keyframe k{points[i].first, points[i].second, 0, 0};
        if (i > 0) {
            const float dt = points[i].first - points[i - 1].first;
            // Two points at the same time have no slope; the check on dt avoids a division by
            // zero.
            k.inTangent = dt > 0 ? (points[i].second - points[i - 1].second) / dt : 0;
        }
        if (i + 1 < points.size()) {
            const float dt = points[i + 1].first - points[i].first;
            k.outTangent = dt > 0 ? (points[i + 1].second - points[i].second) / dt : 0;
        }
        keys.push_back(k);
    }
    return AnimationCurve(std::move(keys));
}

AnimationCurve AnimationCurve::Smooth(std::vector<std::pair<float, float>> points) {
    std::sort(points.begin(), points.end());
    std::vector<Keyframe> keys;
    for (std::size_t i = 0; i < points.size(); ++i) {
        float slope = 0;  // flat at both ends
        if (i > 0 && i + 1 < points.size()) {
            const float dt = points[i + 1].first - points[i - 1].first;
            // The slope at an inner point is that of the line between its two neighbours: for (0,
            // 0), (1, 2), (4, 3) the middle one gets (3 - 0) / (4 - 0) = 0.75.
            slope = dt > 0 ? (points[i + 1].second - points[i - 1].second) / dt : 0;
        }
        keys.push_back({points[i].first, points[i].second, slope, slope});
    }
    return AnimationCurve(std::move(keys));
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // Finds the first key strictly later than time. The returns above leave only times strictly
    // between the first and last key, so next has a key before it and is not the end.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    const float s = (time - a.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    // Cubic Hermite basis.
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are per unit of time while s runs from 0 to 1, hence the factor span. Linear from
    // (0, 0) to (2, 4) has tangents of 2; at time 1 this gives 0 + 0.5 + 2 - 0.5 = 2.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace Engine
