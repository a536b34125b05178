/*
 * Turns pointer events into clicks, shrinking the button while it is pressed and tinting it by
 * availability. A click needs the button to be interactable, active and enabled, and goes either
 * to the interceptor or to the onClick listeners, not both.
 */
#include "Engine/UI/Button.h"

#include <utility>

#include "Engine/Scene/GameObject.h"

namespace Engine {

Button::Button() { SetTint(DISABLED_TINT); }

Button::Button(const Button& other)
    : Component(other),
      CanvasTint(other),
      LiveInstances(other),
      pressedScale(other.pressedScale),
      interactable_(other.interactable_),
      held_(other.held_) {}

void Button::SetDisabledColor(Color color) {
    SetTint(color);
    UpdateTint();
}

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    held_ = false;
    UpdateTint();
    if (!interactable) SetPressed(false);
}

void Button::HoldBriefly() {
    // A button the game had already made unavailable keeps showing it.
    const bool wasInteractable = interactable_;
    SetInteractable(false);
    // Must follow SetInteractable, which clears held_. It stays false for a button that was
    // already unavailable, and the tint is updated again to take it in.
    held_ = wasInteractable;
    UpdateTint();
}

void Button::Click() {
    if (!interactable_ || !IsActiveAndEnabled()) return;
    if (clickInterceptor_) {
        // A copy: the interceptor may swap itself out while it runs.
        const ClickInterceptor interceptor = clickInterceptor_;
        interceptor();
        return;
    }
    onClick_.Invoke();
}

Button::ClickInterceptor Button::SwapClickInterceptor(ClickInterceptor interceptor) {
    return std::exchange(clickInterceptor_, std::move(interceptor));
}

void Button::OnPointerDown(PointerEventData&) {
    if (interactable_) SetPressed(true);
}

void Button::OnPointerUp(PointerEventData&) { SetPressed(false); }

void Button::OnPointerClick(PointerEventData&) { Click(); }

void Button::OnDisable() { SetPressed(false); }

void Button::SetPressed(bool pressed) {
    // A second press must not get through: it would save the shrunken scale as the released one,
    // and the button would never return to full size.
    if (pressed == pressed_) return;
    pressed_ = pressed;
    auto& transform = GetTransform();
    if (pressed) {
        releasedScale_ = transform.LocalScale();
        transform.SetLocalScale(releasedScale_ * pressedScale);
    } else {
        transform.SetLocalScale(releasedScale_);
    }
}

}  // namespace Engine
