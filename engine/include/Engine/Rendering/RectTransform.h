#pragma once
// The rectangle of a UI object inside its parent's: anchors (where its corners hang on the
// parent, 0..1), pivot (the point it is held and turned at, 0..1 of itself), the pivot's
// offset from the anchors and the size beyond the anchors' span. Canvases lay these out
// every frame and place the object's transform at its pivot, so UI objects have ordinary
// world positions (a coin can fly from a counter to the board).
#include "Engine/Rendering/ImageGeometry.h"
#include "Engine/Rendering/RectLayout.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Transform.h"
#include "Engine/Scene/Vector.h"

namespace Engine {

class RectTransform : public Component {
public:
    static constexpr std::uint32_t ENGINE_KIND = EngineKind::RECT_TRANSFORM;
    RectTransform() { AddEngineKind(ENGINE_KIND); }

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100, 100};

    RectAnchors Anchors() const { return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta}; }
    void SetAnchors(const RectAnchors& a);
    // Stretches over the whole parent with no margins.
    void Stretch();

    // The rectangle from the last layout, in the object's own units with the pivot at 0, 0.
    const RectF& Rect() const { return rect_; }
    // Its four corners in world space, counter-clockwise from the lower left.
    void GetWorldCorners(Vector3 corners[4]) const;
    // The axis-aligned world rectangle around those corners.
    RectF WorldBounds() const;
    // The same with the object's local-to-world map already at hand.
    RectF WorldBounds(const Affine2D& toWorld) const;

    // Set by the canvas' layout.
    void SetLaidOutRect(const RectF& rect) { rect_ = rect; }
    // Lays the rectangle out inside its parent's `parentRect`: sets Rect() and gives where the
    // pivot stands in the parent. Nearly all of the UI stands still from one frame to the next,
    // so the answer for the same parent rectangle and anchors as last time is the one kept from
    // then; the inputs are compared bit for bit, so it is the answer the sums would give again.
    Vector2 LayOutIn(const RectF& parentRect);

private:
    RectF rect_{-50, -50, 100, 100};
    // The last layout's inputs and answer. A copy keeps them: they hold for whatever has the
    // same inputs.
    struct KeptLayout {
        RectF parentRect;
        RectAnchors anchors;
        Vector2 pivotInParent;
        RectF rect;
        bool valid = false;
    };
    KeptLayout kept_;
};

}  // namespace Engine
