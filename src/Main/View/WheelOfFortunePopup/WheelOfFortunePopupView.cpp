/*
 * Shows a free and a premium wheel, one in the middle and the other at the edge, and slides
 * between them. Open delivers pending prizes, resets the wheels and starts with the free one; an
 * icon press or a spent free wheel starts a switch. Two flags guard this: switching_ is up during
 * a switch, spinEnding_ from StartSpin until EndSpinCo is done. Each StartSpin needs its EndSpin,
 * or the close button and icons stay disabled until the next Open.
 */
#include "Main/View/WheelOfFortunePopup/WheelOfFortunePopupView.h"

#include <exception>
#include <string>

#include "Engine/Animation/Animator.h"
#include "Engine/Time/Time.h"
#include "Main/Model/WheelsOfFortune/WheelOfFortune.h"
#include "Main/View/WheelOfFortunePopup/WheelOfFortuneView.h"
#include "Shared/Model/DateTimeUtil.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/Trackings/Tracking.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::WheelOfFortunePopup {

namespace {
const ::Tavorin::Tessaro::Shared::Model::Log& log() {
    return ::Tavorin::Tessaro::Shared::Model::Log::Of<WheelOfFortunePopupView>();
}
using ::Tavorin::Tessaro::Shared::View::RequirePart;
using Model::WheelsOfFortune::WheelOfFortune;

void Show(Engine::GameObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}
// Both anchors fall on one point at half height, so x alone decides where the wheel stands: 0.5 is
// the middle, 0 and 1 are the edges.
void SetAnchorX(Engine::RectTransform* rect, float x) {
    if (!rect) return;
    rect->anchorMin = rect->anchorMax = {x, 0.5f};
}
// The wheel in front is drawn over the one waiting at the edge.
void BringToFront(WheelOfFortuneView* view) {
    if (view) view->GetGameObject().SetAsLastSibling();
}
// Speeds up to the middle and slows down after it: 0.25 gives 0.125, 0.5 gives 0.5 and 0.75 gives
// 0.875. Both halves meet at 0.5, so the slide has no jump.
float EaseInOutQuad(float t) { return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }
}  // namespace

void WheelOfFortunePopupView::Awake() {
    PopupView::Awake();
    Engine::GameObject* wheels = RequirePart(*this, Parts::WHEELS);
    if (wheels) wheelsAnimator_ = wheels->GetComponent<Engine::Animator>();
    if (wheels && !wheelsAnimator_) log().Error(ToString() + ": the wheels have no animator for the needles");
    wheelFreeRect_ = RequirePart<Engine::RectTransform>(*this, {Parts::WHEELS, Parts::WHEEL_FREE});
    wheelFreeView_ = RequirePart<WheelOfFortuneView>(*this, {Parts::WHEELS, Parts::WHEEL_FREE});
    wheelPayChild_ = RequirePart(*this, {Parts::WHEELS, Parts::WHEEL_PAY});
    wheelPayRect_ = RequirePart<Engine::RectTransform>(*this, {Parts::WHEELS, Parts::WHEEL_PAY});
    wheelPayView_ = RequirePart<WheelOfFortuneView>(*this, {Parts::WHEELS, Parts::WHEEL_PAY});
    freeWheelIconChild_ = RequirePart(*this, Parts::FREE_WHEEL_ICON);
    freeWheelIconButton_ = RequirePart<Engine::Button>(*this, Parts::FREE_WHEEL_ICON);
    freeWheelIconDescriptionText_ = RequirePart<Engine::TextLabel>(*this, {Parts::FREE_WHEEL_ICON, Parts::DESCRIPTION});
    payWheelIconChild_ = RequirePart(*this, Parts::PAY_WHEEL_ICON);
    payWheelIconButton_ = RequirePart<Engine::Button>(*this, Parts::PAY_WHEEL_ICON);
    if (auto* button = freeWheelIconButton_.Get())
        freeIconClick_ = button->OnClick().Subscribe([this] { FreeWheelButtonPressed(); });
    if (auto* button = payWheelIconButton_.Get())
        payIconClick_ = button->OnClick().Subscribe([this] { PayWheelButtonPressed(); });
}

void WheelOfFortunePopupView::Open() {
    PopupView::Open();
    // If a switch was cut short, the line that lowers this flag never ran; left up, it would make
    // both icons refuse their presses.
    switching_ = false;
    spinCount_ = 0;
    auto* free = wheelFreeView_.Get();
    auto* pay = wheelPayView_.Get();
    // A spin cut short (a popup closed by everything closing, an app stopped) kept its prize.
    for (auto* view : {free, pay})
        if (view && view->wheelOfFortune()) view->wheelOfFortune()->DeliverPendingItem();
    for (auto* view : {free, pay})
        if (view) view->Reset();
    spinEnding_ = false;
    SetInputInteractable(true);
    const bool premiumUnlocked = pay && pay->wheelOfFortune() && pay->wheelOfFortune()->unlocked();
    const bool premiumAvailable = pay && pay->wheelOfFortune() && pay->wheelOfFortune()->available();
    const bool freeAvailable = free && free->wheelOfFortune() && free->wheelOfFortune()->available();
    Show(freeWheelIconChild_.Get(), false);
    Show(payWheelIconChild_.Get(), premiumAvailable);
    Show(wheelPayChild_.Get(), premiumUnlocked);
    // The free wheel starts in the middle and the premium wheel at the right edge, whichever can
    // be spun; the slide in SwitchToPremiumCo counts on these positions.
    PlaceWheels(0.5f, 1.0f);
    if (free) free->SetSelected(true);
    if (pay) pay->SetSelected(false);
    BringToFront(free);
    // With no free spin left the popup still opens on the free wheel and then moves on by itself;
    // for this the premium wheel has to be unlocked, not available.
    if (!freeAvailable && premiumUnlocked) StartRoutine(SwitchToPremiumCo(OPENING_SWITCH_DELAY));
    refresh_ = StartRoutine(RefreshCo());
}

void WheelOfFortunePopupView::ClosePressed() {
    // spinEnding_ also covers the time after the wheel has stopped, when EndSpinCo may still wait
    // or slide.
    if (anySpinning() || spinEnding_) {
        log().Debug("A wheel spins - the popup stays open");
        return;
    }
    PopupView::ClosePressed();
    if (spinCount_ == 0) ::Tavorin::Tessaro::Shared::Model::Trackings::Tracking::instance().TrackWheelOfFortune("closed_without_spin");
}

bool WheelOfFortunePopupView::anySpinning() const {
    for (const auto* view : {wheelFreeView_.Get(), wheelPayView_.Get()})
        if (view && view->spinning()) return true;
    return false;
}

void WheelOfFortunePopupView::PayWheelButtonPressed() {
    auto* pay = wheelPayView_.Get();
    // Two slides at once would both move the same anchors, so a press during a switch is refused.
    if (!pay || !pay->wheelOfFortune() || !pay->wheelOfFortune()->unlocked() || switching_ || anySpinning()) return;
    StartRoutine(SwitchToPremiumCo(0));
}

void WheelOfFortunePopupView::FreeWheelButtonPressed() {
    if (switching_ || anySpinning()) return;
    StartRoutine(SwitchToFreeCo());
}

Engine::Routine WheelOfFortunePopupView::SwitchToPremiumCo(float delay) {
    // Set before the delay, so a press while the switch is still waiting to begin is refused too.
    switching_ = true;
    Show(payWheelIconChild_.Get(), false);
    if (delay > 0) co_await Engine::WaitForSeconds{delay};
    if (auto* pay = wheelPayView_.Get()) pay->SetSelected(true);
    if (auto* free = wheelFreeView_.Get()) free->SetSelected(false);
    BringToFront(wheelPayView_.Get());
    // Free goes from 0.5 to 0 and premium from 1 to 0.5; SwitchToFreeCo runs the same way back.
    co_await SlideCo(0.5f, -0.5f);
    Show(freeWheelIconChild_.Get(), true);
    switching_ = false;
}

Engine::Routine WheelOfFortunePopupView::SwitchToFreeCo() {
    switching_ = true;
    Show(freeWheelIconChild_.Get(), false);
    if (auto* free = wheelFreeView_.Get()) free->SetSelected(true);
    if (auto* pay = wheelPayView_.Get()) pay->SetSelected(false);
    BringToFront(wheelFreeView_.Get());
    co_await SlideCo(0.0f, 0.5f);
    Show(payWheelIconChild_.Get(), true);
    switching_ = false;
}

// Moves both wheels by shift while keeping them 0.5 apart. Halfway through SlideCo(0.5, -0.5) the
// eased value is 0.5, so v is -0.25 and the wheels stand at 0.25 and 0.75.
Engine::Routine WheelOfFortunePopupView::SlideCo(float freeFrom, float shift) {
    float elapsed = 0;
    while (elapsed < WHEEL_SWITCH_DURATION) {
        const float v = EaseInOutQuad(elapsed / WHEEL_SWITCH_DURATION) * shift;
        PlaceWheels(freeFrom + v, freeFrom + 0.5f + v);
        co_await Engine::NextFrame{};
        elapsed += Engine::Time::DeltaTime();
    }
    // The loop ends once the duration is reached, without placing that last frame, so the exact
    // end is set here; the next slide starts from it.
    PlaceWheels(freeFrom + shift, freeFrom + 0.5f + shift);
}

void WheelOfFortunePopupView::PlaceWheels(float freeX, float payX) {
    SetAnchorX(wheelFreeRect_.Get(), freeX);
    SetAnchorX(wheelPayRect_.Get(), payX);
}

void WheelOfFortunePopupView::StartSpin(WheelOfFortuneView&) {
    spinEnding_ = true;
    SetInputInteractable(false);
}

void WheelOfFortunePopupView::EndSpin(WheelOfFortuneView& view) {
    // A wheel that can be spun again is not spent, and EndSpinCo then gives the buttons back
    // without a delay.
    const bool spent = view.wheelOfFortune() && !view.wheelOfFortune()->available();
    StartRoutine(EndSpinCo(spent));
}

Engine::Routine WheelOfFortunePopupView::EndSpinCo(bool spentWheel) {
    if (spentWheel) {
        co_await Engine::WaitForSeconds{AFTER_LAST_SPIN_DELAY};
        auto* pay = wheelPayView_.Get();
        // Only the free wheel slides away; a spent premium wheel stays in front.
        if (pay && !pay->selected() && pay->wheelOfFortune() && pay->wheelOfFortune()->unlocked())
            co_await SwitchToPremiumCo(0);
    }
    // The switch above is awaited, so the buttons stay locked through the delay and the slide.
    SetInputInteractable(true);
    spinEnding_ = false;
}

void WheelOfFortunePopupView::SetInputInteractable(bool interactable) {
    for (auto* button : {closeButtonButton(), freeWheelIconButton_.Get(), payWheelIconButton_.Get()})
        if (button) button->SetInteractable(interactable);
}

void WheelOfFortunePopupView::PlayNeedle(bool freeWheel) {
    // Both needles are played on the one animator of the wheels, told apart by the end of the
    // state name.
    if (auto* animator = wheelsAnimator_.Get())
        animator->Play(std::string(NEEDLE_STATE) + (freeWheel ? FREE_NEEDLE : PAY_NEEDLE), 0, 0);
}

Engine::Routine WheelOfFortunePopupView::RefreshCo() {
    using ::Tavorin::Tessaro::Shared::Model::DateTimeUtil;
    using ::Tavorin::Tessaro::Shared::Model::Localizations::L10n;
    while (true) {
        // Fetched again in each round, not kept across the wait, since the view may be gone by
        // then. With no wheel nothing counts as waiting and the label is hidden.
        auto* free = wheelFreeView_.Get();
        const WheelOfFortune* wheel = free ? free->wheelOfFortune() : nullptr;
        const bool waiting = wheel && !wheel->available();
        if (auto* label = freeWheelIconDescriptionText_.Get()) {
            Show(&label->GetGameObject(), waiting);
            if (waiting)
                label->text = L10n::GetString("Next free spin:\n{0}", DateTimeUtil::UntilString(wheel->nextSpinAt(), true));
        }
        co_await Engine::WaitForSeconds{REFRESH_SECONDS};
    }
}

}  // namespace Tavorin::Tessaro::Main::View::WheelOfFortunePopup
