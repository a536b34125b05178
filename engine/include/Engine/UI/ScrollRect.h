#pragma once
// A scroll view: its `content` object moves inside the view's rectangle as a finger drags it,
// keeps gliding after a fling (inertia, slowing by decelerationRate per second) and settles.
// Positions are the content's local position in the scroll view's object: at (0, 0) the
// content's top left corner sits on the view's top left corner; it scrolls left (x < 0) and up
// (y > 0) to show more. The content moves inside its parent, the viewport (the view itself or
// an object below it). On a canvas the content's RectTransform is moved, whatever its anchors
// and pivot, and the sizes are the viewport's and the content's rectangles; without
// RectTransforms the content's local position moves and `viewportSize` and `contentSize`
// give the sizes, in the same local units.
//
// Beyond its ends the content is held back: Elastic lets it stretch out with resistance and
// springs back in `elasticity` seconds, Clamped stops it at the end, Unrestricted lets it go.
// Normalised positions run from 0 (left, bottom) to 1 (right, top). Time is real time, so a
// scroll view works in a popup while the game stands still.
#include "Engine/Core/Event.h"
#include "Engine/Rendering/ImageGeometry.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/LiveInstances.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/EventHandlers.h"

namespace Engine {

class GameObject;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public LiveInstances<ScrollRect> {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);

    Ref<GameObject> content;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    float decelerationRate = 0.135f;  // share of the speed left after one second
    Vector2 viewportSize{1, 1};
    Vector2 contentSize{1, 1};

    bool Inertia() const { return inertia_; }
    void SetInertia(bool inertia);
    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    // The sizes in use: the laid-out rectangles on a canvas, else the two fields.
    Vector2 ViewportSize() const;
    Vector2 ContentSize() const;
    Vector2 ContentPosition() const;
    void SetContentPosition(Vector2 position);
    // The in-bounds range of the content position.
    Vector2 MinPosition() const;
    Vector2 MaxPosition() const;
    float HorizontalNormalizedPosition() const;
    float VerticalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);

    // Raised with the normalised position whenever the content moved.
    Event<Vector2>& OnValueChanged() { return onValueChanged_; }
    Event<const PointerEventData&>& OnDragEvent() { return onDrag_; }
    Event<const PointerEventData&>& OnEndDragEvent() { return onEndDrag_; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    // On a canvas: the viewport's rectangle and where the content's rectangle would lie at
    // anchored position 0 (false without RectTransforms on both).
    bool CanvasLayout(RectF& viewport, RectF& contentAtOrigin) const;
    Vector2 ScreenToLocal(Vector2 screen) const;
    // How far the position lies outside the in-bounds range (0 inside it), per axis.
    Vector2 Overshoot(Vector2 position) const;
    void MoveContent(Vector2 position);

    bool inertia_ = true;
    bool dragging_ = false;
    Vector2 velocity_;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 previousPosition_;
    bool hasPrevious_ = false;
    Event<Vector2> onValueChanged_;
    Event<const PointerEventData&> onDrag_;
    Event<const PointerEventData&> onEndDrag_;
};

}  // namespace Engine
