/*
 * Turns anchors, pivot and offsets into rectangles within a parent. The pivot point is found first
 * and the rectangle is then laid around it. Separate helpers give a canvas scale and the anchors
 * that cover a screen area.
 */
#include "Engine/Rendering/RectLayout.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Vector2 ComputePivotPoint(const RectF& parent, const RectAnchors& a) {
    const float minX = parent.x + parent.width * a.anchorMin.x, maxX = parent.x + parent.width * a.anchorMax.x;
    const float minY = parent.y + parent.height * a.anchorMin.y, maxY = parent.y + parent.height * a.anchorMax.y;
    return {minX + (maxX - minX) * a.pivot.x + a.anchoredPosition.x,
            minY + (maxY - minY) * a.pivot.y + a.anchoredPosition.y};
}

RectF ComputeRect(const RectF& parent, const RectAnchors& a) { return ComputeRect(parent, a, ComputePivotPoint(parent, a)); }

// With a parent 100 wide, anchors 0.25 to 0.75 and sizeDelta 10, the width is 60; pivot 0.5 puts
// the left edge 30 before the pivot.
RectF ComputeRect(const RectF& parent, const RectAnchors& a, Vector2 pivot) {
    const float width = parent.width * (a.anchorMax.x - a.anchorMin.x) + a.sizeDelta.x;
    const float height = parent.height * (a.anchorMax.y - a.anchorMin.y) + a.sizeDelta.y;
    return {pivot.x - width * a.pivot.x, pivot.y - height * a.pivot.y, width, height};
}

float CanvasScaleFactor(Vector2 screen, Vector2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    match = std::clamp(match, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // Blending logarithms makes the mix one of ratios: scales 2 and 4 at match 0.5 give 2.83, not
    // 3.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

RectAnchors AnchorsForArea(const RectF& area, Vector2 screen) {
    RectAnchors a;
    a.pivot = {0.5f, 0.5f};
    a.sizeDelta = {0, 0};
    // No division by an empty screen: the anchors span the whole parent.
    if (screen.x <= 0 || screen.y <= 0) {
        a.anchorMin = {0, 0};
        a.anchorMax = {1, 1};
        return a;
    }
    a.anchorMin = {std::clamp(area.x / screen.x, 0.0f, 1.0f), std::clamp(area.y / screen.y, 0.0f, 1.0f)};
    a.anchorMax = {std::clamp(area.xMax() / screen.x, 0.0f, 1.0f), std::clamp(area.yMax() / screen.y, 0.0f, 1.0f)};
    return a;
}

}  // namespace Engine
