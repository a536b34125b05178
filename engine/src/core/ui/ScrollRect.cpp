/*
 * Scrolls a content object inside its viewport by dragging, then lets it glide or spring back.
 * OnBeginDrag notes where finger and content start, OnDrag places the content relative to that,
 * and LateUpdate measures the speed during a drag and runs the motion without one. Position 0 is
 * the top left start: x falls below it to scroll right, y rises above it to scroll down. Moves
 * from dragging, callers and LateUpdate all end in MoveContent, which writes the position and
 * tells listeners.
 */
#include "Engine/UI/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/RectLayout.h"
#include "Engine/Rendering/RectTransform.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Time/Time.h"

namespace Engine {

namespace {

// Resistance past an end: the further it is pulled, the less it follows.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    const float sign = overStretching < 0 ? -1.0f : 1.0f;
    // Grows towards viewSize without reaching it: pulled 100 past the end of a view of 100, the
    // content follows about 35.5.
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}

// A critically damped spring towards `target` that reaches it in about `smoothTime` seconds
// and never overshoots it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // Keeps the division below away from zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    // The polynomial approximates e^x, so this is close to e^-x and stays between 0 and 1 even for
    // a long frame.
    const float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step reached or passed the target: from 0 towards 10, an output of 10.2
    // becomes 10 and the speed is dropped.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

float Component2(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetComponent(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

}  // namespace

// Settings are copied, but a drag under way, the speed and the listeners are not.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Component(other),
      LiveInstances(other),
      content(other.content),
      horizontal(other.horizontal),
      vertical(other.vertical),
      movementType(other.movementType),
      elasticity(other.elasticity),
      decelerationRate(other.decelerationRate),
      viewportSize(other.viewportSize),
      contentSize(other.contentSize),
      inertia_(other.inertia_) {}

void ScrollRect::SetInertia(bool inertia) { inertia_ = inertia; }

// Works only when both the content and its parent have a RectTransform; the parent's rectangle is
// then the viewport. On false the two rectangles are not filled in, so callers must check the
// result first.
bool ScrollRect::CanvasLayout(RectF& viewport, RectF& contentAtOrigin) const {
    const GameObject* c = content.Get();
    const GameObject* parent = c ? c->Parent() : nullptr;
    const auto* rect = c ? c->GetComponent<RectTransform>() : nullptr;
    const auto* view = parent ? parent->GetComponent<RectTransform>() : nullptr;
    if (!rect || !view) return false;
    viewport = view->Rect();
    RectAnchors anchors = rect->Anchors();
    // With the offset zeroed, the result depends on anchors and viewport alone and not on how far
    // the content is scrolled.
    anchors.anchoredPosition = {};
    contentAtOrigin = ComputeRect(viewport, anchors);
    return true;
}

Vector2 ScrollRect::ViewportSize() const {
    RectF viewport, origin;
    return CanvasLayout(viewport, origin) ? Vector2{viewport.width, viewport.height} : viewportSize;
}

Vector2 ScrollRect::ContentSize() const {
    RectF viewport, origin;
    return CanvasLayout(viewport, origin) ? Vector2{origin.width, origin.height} : contentSize;
}

Vector2 ScrollRect::ContentPosition() const {
    GameObject* c = content.Get();
    if (!c) return {};
    RectF viewport, origin;
    // An anchored position counts from the anchors, so the gap between the corners is added:
    // content top at 20, viewport top at 50 and anchored y 30 give y 0.
    if (CanvasLayout(viewport, origin))
        // Top left corner against top left corner, plus how far it has been moved.
        return c->GetComponent<RectTransform>()->anchoredPosition +
               Vector2{origin.x - viewport.x, origin.yMax() - viewport.yMax()};
    const Vector3 p = c->GetTransform().LocalPosition();
    return {p.x, p.y};
}

void ScrollRect::SetContentPosition(Vector2 position) {
    if (movementType == MovementType::Clamped)
        position = {std::clamp(position.x, MinPosition().x, MaxPosition().x),
                    std::clamp(position.y, MinPosition().y, MaxPosition().y)};
    MoveContent(position);
}

void ScrollRect::MoveContent(Vector2 position) {
    GameObject* c = content.Get();
    if (!c) return;
    const Vector2 old = ContentPosition();
    // LateUpdate comes here each frame, so without this listeners would be called for content at
    // rest.
    if (old == position) return;
    auto& transform = c->GetTransform();
    const Vector3 local = transform.LocalPosition();
    const Vector2 delta = position - old;
    if (auto* rect = c->GetComponent<RectTransform>(); rect && c->Parent() && c->Parent()->GetComponent<RectTransform>()) {
        // The canvas places the content from its anchored position; moving the transform by the
        // same amount shows the move in this frame even when the canvas has laid out already.
        rect->anchoredPosition = rect->anchoredPosition + delta;
        transform.SetLocalPosition({local.x + delta.x, local.y + delta.y, local.z});
    } else {
        transform.SetLocalPosition({position.x, position.y, local.z});
    }
    onValueChanged_.Invoke({HorizontalNormalizedPosition(), VerticalNormalizedPosition()});
}

// Content 300 wide in a view of 100 gives x from -200 to 0; content 500 tall in a view of 200
// gives y from 0 to 300. Content smaller than the view gives 0 for both ends, so min never exceeds
// max, as std::clamp requires.
Vector2 ScrollRect::MinPosition() const { return {std::min(0.0f, ViewportSize().x - ContentSize().x), 0}; }
Vector2 ScrollRect::MaxPosition() const { return {0, std::max(0.0f, ContentSize().y - ViewportSize().y)}; }

float ScrollRect::HorizontalNormalizedPosition() const {
    const float range = ContentSize().x - ViewportSize().x;
    return range <= 0 ? 0.0f : -ContentPosition().x / range;
}

float ScrollRect::VerticalNormalizedPosition() const {
    const float range = ContentSize().y - ViewportSize().y;
    // 1 is the top and 0 the bottom: with a range of 300, y 75 gives 0.75. Content that fits
    // counts as at the top. While overstretched the value leaves 0 to 1.
    return range <= 0 ? 1.0f : 1 - ContentPosition().y / range;
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    const float range = std::max(0.0f, ContentSize().x - ViewportSize().x);
    SetContentPosition({-std::clamp(value, 0.0f, 1.0f) * range, ContentPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    const float range = std::max(0.0f, ContentSize().y - ViewportSize().y);
    SetContentPosition({ContentPosition().x, (1 - std::clamp(value, 0.0f, 1.0f)) * range});
}

// Signed distance past the nearer end, 0 within the range: for x from -200 to 0, 30 gives 30 and
// -250 gives -50. Subtracting it from the position lands on that end.
Vector2 ScrollRect::Overshoot(Vector2 position) const {
    const Vector2 min = MinPosition(), max = MaxPosition();
    Vector2 offset;
    for (int axis = 0; axis < 2; ++axis) {
        const float p = Component2(position, axis);
        if (p < Component2(min, axis)) SetComponent(offset, axis, p - Component2(min, axis));
        if (p > Component2(max, axis)) SetComponent(offset, axis, p - Component2(max, axis));
    }
    return offset;
}

Vector2 ScrollRect::ScreenToLocal(Vector2 screen) const {
    const Camera* camera = Camera::Main();
    if (!camera) return screen;
    // In the viewport's units, the units the content moves in.
    const GameObject* c = content.Get();
    // The parent stays still while the content moves; measured in the content's own space, the
    // finger's movement would be cancelled by the scrolling.
    const Transform& viewport = c && c->Parent() ? c->Parent()->GetTransform() : GetTransform();
    const Vector3 world = camera->ScreenToWorld(screen);
    const Vector3 local = viewport.InverseTransformPoint({world.x, world.y, viewport.Position().z});
    return {local.x, local.y};
}

// A touch stops a glide even if no drag follows. An elastic spring back goes on until the drag
// begins.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    dragging_ = true;
    velocity_ = {};
    // From where the finger went down, so the content stays under the finger once it drags.
    pointerStart_ = ScreenToLocal(data.pressPosition);
    contentStart_ = ContentPosition();
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_) return;
    const Vector2 pointerDelta = ScreenToLocal(data.position) - pointerStart_;
    // Counted from the start of the drag rather than added up per event, so rounding and rubber
    // resistance do not build up.
    Vector2 position = contentStart_ + pointerDelta;
    if (!horizontal) position.x = ContentPosition().x;
    if (!vertical) position.y = ContentPosition().y;
    if (movementType == MovementType::Elastic) {
        const Vector2 offset = Overshoot(position);
        // Swaps the full overshoot for the damped one: 100 past the end in a view of 100 is placed
        // at about 35.5.
        if (offset.x != 0) position.x -= offset.x - RubberDelta(offset.x, ViewportSize().x);
        if (offset.y != 0) position.y -= offset.y - RubberDelta(offset.y, ViewportSize().y);
    }
    SetContentPosition(position);
    onDrag_.Invoke(data);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    dragging_ = false;
    onEndDrag_.Invoke(data);
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
    // Otherwise the first drag frame after enabling could take a speed from a position held
    // before.
    hasPrevious_ = false;
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    const float dt = Time::RealDeltaTime();
    Vector2 position = ContentPosition();
    if (dt > 0 && !dragging_) {
        const Vector2 offset = Overshoot(position);
        // Scales with the view: at 1000 units, a glide slower than 1 unit per second stops, and a
        // spring snaps within 0.1.
        const float settle = 0.001f * std::max(ViewportSize().x, ViewportSize().y);
        for (int axis = 0; axis < 2; ++axis) {
            float speed = Component2(velocity_, axis);
            const float off = Component2(offset, axis);
            float p = Component2(position, axis);
            // An overstretched axis springs back even with inertia off, while the other axis may
            // still glide.
            if (movementType == MovementType::Elastic && off != 0) {
                const float target = p - off;
                p = SmoothDamp(p, target, speed, elasticity, dt);
                if (std::abs(p - target) < settle * 0.1f) {
                    p = target;
                    speed = 0;
                }
            } else if (inertia_) {
                // decelerationRate is the share of speed left after one second. The power makes
                // this independent of frame rate: at 0.25, two steps of 0.5 s halve the speed
                // twice.
                speed *= std::pow(decelerationRate, dt);
                if (std::abs(speed) < settle) speed = 0;
                p += speed * dt;
            } else {
                speed = 0;
            }
            SetComponent(velocity_, axis, speed);
            SetComponent(position, axis, p);
        }
        if (!horizontal) velocity_.x = 0;
        if (!vertical) velocity_.y = 0;
        if (movementType == MovementType::Clamped) {
            const Vector2 clamped = {std::clamp(position.x, MinPosition().x, MaxPosition().x),
                                     std::clamp(position.y, MinPosition().y, MaxPosition().y)};
            // Stops the glide at the end, so no speed is left pushing against it.
            if (clamped.x != position.x) velocity_.x = 0;
            if (clamped.y != position.y) velocity_.y = 0;
            position = clamped;
        }
        MoveContent(position);
    }
    if (dragging_ && inertia_ && dt > 0 && hasPrevious_) {
        const Vector2 frameVelocity = (ContentPosition() - previousPosition_) * (1 / dt);
        // Smooths the speed handed to the glide: at 0.02 s a frame closes a fifth of the gap, so 0
        // moves to 100 when the content moves at 500. From 0.1 s on it takes the new speed whole.
        const float k = std::min(1.0f, dt * 10);
        velocity_ = velocity_ + (frameVelocity - velocity_) * k;
    }
    previousPosition_ = ContentPosition();
    hasPrevious_ = true;
}

}  // namespace Engine
