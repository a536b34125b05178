#include "Engine/UI/Button.h"

#include <utility>

#include "Engine/Scene/GameObject.h"

namespace Engine {

Button::Button(const Button& other)
    : Component(other), LiveInstances(other), pressedScale(other.pressedScale), interactable_(other.interactable_) {}

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable) SetPressed(false);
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
