#pragma once
// The arithmetic of UI rectangles: where a rectangle lies in its parent from its anchors,
// pivot, position and size; how much a canvas scales for the screen it is shown on; and
// the anchors that fit a rectangle to the screen's safe area.
#include "Engine/Rendering/ImageGeometry.h"
#include "Engine/Scene/Vector.h"

namespace Engine {

struct RectAnchors {
    Vector2 anchorMin{0.5f, 0.5f};  // 0..1 of the parent, y from the bottom
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};      // 0..1 of the rectangle itself
    Vector2 anchoredPosition{};     // the pivot's offset from its anchor point
    Vector2 sizeDelta{100, 100};    // the size beyond the anchors' span
};

// The rectangle in the parent's coordinates.
RectF ComputeRect(const RectF& parent, const RectAnchors& anchors);
// The same with ComputePivotPoint's answer for them already at hand.
RectF ComputeRect(const RectF& parent, const RectAnchors& anchors, Vector2 pivotPoint);
// Where the pivot lies in the parent's coordinates.
Vector2 ComputePivotPoint(const RectF& parent, const RectAnchors& anchors);

// The canvas scale for a screen, given the resolution the UI was designed for:
// `match` 0 follows the width, 1 the height, between blends the two logarithmically.
float CanvasScaleFactor(Vector2 screenSize, Vector2 referenceResolution, float match);

// Anchors that make a rectangle cover `area` (screen pixels, y up) of a screen of the given
// size, with no offsets. An empty screen gives the full-stretch anchors.
RectAnchors AnchorsForArea(const RectF& area, Vector2 screenSize);

}  // namespace Engine
