#pragma once
// The wheel popup: the free wheel in the middle and, once unlocked, the premium wheel waiting at
// the right edge, which slides in when the free wheel has been spun for this interval or when
// its icon is pressed. Nothing closes the popup while a wheel spins: the close button and the
// icons are off from the press to the end of the spin, and the back key is ignored. A prize
// left pending by a popup closed mid-spin is delivered, once, at the next opening.
#include "Engine/Animation/Animator.h"
#include "Engine/Core/Event.h"
#include "Engine/Rendering/RectTransform.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Main/View/PopupView.h"
#include "Main/View/WheelOfFortunePopup/WheelOfFortuneView.h"

namespace Tavorin::Tessaro::Main::View::WheelOfFortunePopup {

class WheelOfFortunePopupView final : public PopupView {
public:
    struct Parts : PopupView::Parts {
        static constexpr const char* WHEELS = "Wheels";
        static constexpr const char* WHEEL_FREE = "WheelFree";
        static constexpr const char* WHEEL_PAY = "WheelPay";
        static constexpr const char* FREE_WHEEL_ICON = "FreeWheelIcon";
        static constexpr const char* PAY_WHEEL_ICON = "PayWheelIcon";
    };
    // The needle clips of the wheels' animator: the needle state followed by the wheel's name.
    static constexpr const char* NEEDLE_STATE = "WheelNeedle";
    static constexpr const char* FREE_NEEDLE = "Free";
    static constexpr const char* PAY_NEEDLE = "Pay";
    static constexpr float WHEEL_SWITCH_DURATION = 0.5f;
    // Game seconds before an opening with the free wheel spent slides to the premium wheel.
    static constexpr float OPENING_SWITCH_DELAY = 1;
    // Game seconds after the interval's last free spin before the popup slides over.
    static constexpr float AFTER_LAST_SPIN_DELAY = 2;
    static constexpr float REFRESH_SECONDS = 0.99f;

    void Open() override;
    // Nothing while a wheel spins (the back key asks here too); otherwise the base close, and
    // an opening that spun nothing is tracked.
    void ClosePressed() override;
    void FreeWheelButtonPressed();
    void PayWheelButtonPressed();

    // Called by a wheel view.
    void StartSpin(WheelOfFortuneView& view);
    void EndSpin(WheelOfFortuneView& view);
    void CountSpinPress() { ++spinCount_; }
    void PlayNeedle(bool freeWheel);

    int spinCount() const { return spinCount_; }
    bool anySpinning() const;
    // From a spin's start until the popup takes input again after it.
    bool spinEnding() const { return spinEnding_; }
    bool switching() const { return switching_; }
    WheelOfFortuneView* wheelFreeView() const { return wheelFreeView_.Get(); }
    WheelOfFortuneView* wheelPayView() const { return wheelPayView_.Get(); }
    Engine::RectTransform* wheelFreeRectTransform() const { return wheelFreeRect_.Get(); }
    Engine::RectTransform* wheelPayRectTransform() const { return wheelPayRect_.Get(); }
    Engine::GameObject* wheelPayChild() const { return wheelPayChild_.Get(); }
    Engine::GameObject* freeWheelIconChild() const { return freeWheelIconChild_.Get(); }
    Engine::GameObject* payWheelIconChild() const { return payWheelIconChild_.Get(); }
    Engine::Button* freeWheelIconButton() const { return freeWheelIconButton_.Get(); }
    Engine::Button* payWheelIconButton() const { return payWheelIconButton_.Get(); }
    Engine::TextLabel* freeWheelIconDescriptionText() const { return freeWheelIconDescriptionText_.Get(); }
    Engine::Animator* wheelsAnimator() const { return wheelsAnimator_.Get(); }

protected:
    void Awake() override;

private:
    // Slides the wheels so the free one's anchor goes from `freeFrom` by `shift` and the
    // premium one's with it, eased in and out over WHEEL_SWITCH_DURATION.
    Engine::Routine SlideCo(float freeFrom, float shift);
    Engine::Routine SwitchToPremiumCo(float delay);
    Engine::Routine SwitchToFreeCo();
    Engine::Routine EndSpinCo(bool spentWheel);
    Engine::Routine RefreshCo();
    void PlaceWheels(float freeX, float payX);
    void SetInputInteractable(bool interactable);

    Engine::Ref<Engine::Animator> wheelsAnimator_;
    Engine::Ref<Engine::GameObject> wheelPayChild_;
    Engine::Ref<Engine::RectTransform> wheelFreeRect_;
    Engine::Ref<Engine::RectTransform> wheelPayRect_;
    Engine::Ref<WheelOfFortuneView> wheelFreeView_;
    Engine::Ref<WheelOfFortuneView> wheelPayView_;
    Engine::Ref<Engine::GameObject> freeWheelIconChild_;
    Engine::Ref<Engine::Button> freeWheelIconButton_;
    Engine::Ref<Engine::TextLabel> freeWheelIconDescriptionText_;
    Engine::Ref<Engine::GameObject> payWheelIconChild_;
    Engine::Ref<Engine::Button> payWheelIconButton_;
    Engine::Subscription freeIconClick_;
    Engine::Subscription payIconClick_;
    Engine::RoutineHandle refresh_;
    int spinCount_ = 0;
    bool switching_ = false;
    // From a spin's start to the end of EndSpin: the popup takes no close.
    bool spinEnding_ = false;
};

}  // namespace Tavorin::Tessaro::Main::View::WheelOfFortunePopup
