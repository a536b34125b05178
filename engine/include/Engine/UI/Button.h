#pragma once
// A button: a tap (press and release on it without a drag) raises OnClick while the button is
// interactable and its component enabled. While a finger holds it down it shows its pressed
// look, drawn a little smaller (pressedScale), and springs back when the finger lifts or
// leaves it for a drag. Its touch area is the raycast target on its object or below it (a
// HitArea, an image).
//
// A button that cannot be pressed says so: while it is not interactable, everything a canvas
// draws of it and below it is multiplied by its disabled colour, greyed and half clear. A
// brief hold against a double tap keeps the pressable look: the button has not become
// unavailable, and a tap must not flash it grey.
//
// A click interceptor takes the clicks in place of OnClick while it is set (a tutorial explains
// the button first and passes the click on afterwards). The event itself stays where it is,
// since an event is never copied or moved: only the handler in front of it is swapped.
#include <functional>

#include "Engine/Core/Event.h"
#include "Engine/Rendering/CanvasTint.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/LiveInstances.h"
#include "Engine/Scene/Vector.h"
#include "Engine/UI/EventHandlers.h"

namespace Engine {

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public CanvasTint,
               public LiveInstances<Button> {
public:
    Button();
    Button(const Button& other);
    Button& operator=(const Button&) = delete;

    // The tint of a button that cannot be pressed. A button that shows its state its own way
    // (a locked level's stone, a counter of endless energy) sets it to NO_TINT.
    static constexpr Color DISABLED_TINT{0.78f, 0.78f, 0.78f, 0.5f};
    static constexpr Color NO_TINT = CanvasTint::NONE;

    float pressedScale = 0.94f;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Not interactable for a moment without the disabled look: the guard against double taps.
    void HoldBriefly();
    Color DisabledColor() const { return Tint(); }
    void SetDisabledColor(Color color);
    bool IsPressed() const { return pressed_; }

    Event<>& OnClick() { return onClick_; }
    // Raises OnClick as a tap would (interactable and enabled only), or calls the interceptor
    // instead while one is set.
    void Click();

    using ClickInterceptor = std::function<void()>;
    // Sets the interceptor (an empty one: none) and returns the one it replaces, so nested
    // interceptors each give back what they took. A copy of the button has none.
    ClickInterceptor SwapClickInterceptor(ClickInterceptor interceptor);
    bool HasClickInterceptor() const { return static_cast<bool>(clickInterceptor_); }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnDisable() override;

private:
    void SetPressed(bool pressed);
    void UpdateTint() { SetInForce(!interactable_ && !held_); }

    bool interactable_ = true;
    bool held_ = false;  // not interactable only through HoldBriefly
    bool pressed_ = false;
    Vector3 releasedScale_ = Vector3::One();
    Event<> onClick_;
    ClickInterceptor clickInterceptor_;
};

}  // namespace Engine
