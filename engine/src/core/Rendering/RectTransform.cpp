#include "Engine/Rendering/RectTransform.h"

#include <algorithm>
#include <cstring>

#include "Engine/Scene/GameObject.h"

namespace Engine {

void RectTransform::SetAnchors(const RectAnchors& a) {
    anchorMin = a.anchorMin;
    anchorMax = a.anchorMax;
    pivot = a.pivot;
    anchoredPosition = a.anchoredPosition;
    sizeDelta = a.sizeDelta;
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

namespace {

// Equal to the bit, so that a kept answer is the one the sums give for these inputs (a -0 and
// a 0, equal as numbers, can round apart further on).
template <typename T>
bool SameBits(const T& a, const T& b) {
    static_assert(sizeof(T) % sizeof(float) == 0, "plain floats only, no padding");
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

Vector2 RectTransform::LayOutIn(const RectF& parentRect) {
    // Field by field, as a copy of the anchors to compare would cost about as much as the sums.
    const RectAnchors& k = kept_.anchors;
    if (!kept_.valid || !SameBits(kept_.parentRect, parentRect) || !SameBits(k.anchorMin, anchorMin) ||
        !SameBits(k.anchorMax, anchorMax) || !SameBits(k.pivot, pivot) || !SameBits(k.anchoredPosition, anchoredPosition) ||
        !SameBits(k.sizeDelta, sizeDelta)) {
        const RectAnchors anchors = Anchors();
        const Vector2 pivotPoint = ComputePivotPoint(parentRect, anchors);
        const RectF inParent = ComputeRect(parentRect, anchors, pivotPoint);
        kept_ = {parentRect, anchors, pivotPoint,
                 RectF{inParent.x - pivotPoint.x, inParent.y - pivotPoint.y, inParent.width, inParent.height}, true};
    }
    rect_ = kept_.rect;
    return kept_.pivotInParent;
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const Transform& t = GetTransform();
    corners[0] = t.TransformPoint({rect_.x, rect_.y, 0});
    corners[1] = t.TransformPoint({rect_.xMax(), rect_.y, 0});
    corners[2] = t.TransformPoint({rect_.xMax(), rect_.yMax(), 0});
    corners[3] = t.TransformPoint({rect_.x, rect_.yMax(), 0});
}

RectF RectTransform::WorldBounds() const { return WorldBounds(GetTransform().LocalToWorld()); }

RectF RectTransform::WorldBounds(const Affine2D& toWorld) const {
    const Vector3 c[4] = {toWorld.Apply({rect_.x, rect_.y, 0}), toWorld.Apply({rect_.xMax(), rect_.y, 0}),
                          toWorld.Apply({rect_.xMax(), rect_.yMax(), 0}), toWorld.Apply({rect_.x, rect_.yMax(), 0})};
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const Vector3& p : c) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace Engine
