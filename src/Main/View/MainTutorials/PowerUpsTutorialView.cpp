/*
 * Leads the player from the power-up slots to an armed power-up or a purchase. StartTutorial puts
 * interceptors on the slot buttons; the first press is held, the step hidden and the press then
 * replayed. A routine watches what the press led to: an armed power-up finishes the tutorial, a
 * buy popup brings the second step. phase_ moves forward only within a run, and the handlers check
 * it so that each stage answers one press.
 */
#include "Main/View/MainTutorials/PowerUpsTutorialView.h"

#include "Engine/Time/Time.h"
#include "Main/View/BuyPowerUpPopup/BuyPowerUpPopupView.h"
#include "Main/View/MainTutorials/PlayPopupLevel.h"
#include "Main/View/PlayPopup/PlayPopupView.h"
#include "Main/View/PlayPopupBase/PlayPowerUpView.h"
#include "Main/View/PlayPopupBase/PlayPowerUpsView.h"
#include "Main/View/PopupManager.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/PowerUps/PowerUpSelector.h"

namespace Tavorin::Tessaro::Main::View::MainTutorials {
namespace {
const Shared::Model::Log& log() { return Shared::Model::Log::Of<PowerUpsTutorialView>(); }

// The buy popup while it is open and shown; null otherwise.
BuyPowerUpPopup::BuyPowerUpPopupView* ShownBuyPopup() {
    auto* popups = PopupManager::instance();
    if (!popups) return nullptr;
    auto& popup = popups->GetPopupView<BuyPowerUpPopup::BuyPowerUpPopupView>();
    return popup.isOpen() && popup.GetGameObject().ActiveInHierarchy() ? &popup : nullptr;
}
}  // namespace

bool PowerUpsTutorialView::StartTutorial() {
    auto* popup = PlayPopupLevel::OpenPlayPopup();
    if (!popup) return false;
    playPopupView = *popup;
    // The popup may offer another level than 24; the start is then refused before any button is
    // disabled or intercepted.
    if (!PlayPopupLevel::Shows(*popup, LEVEL_NUMBER)) {
        log().Debug("Tutorial was triggered for map level but level played is different");
        return false;
    }
    auto* strip = popup->powerUpsView();
    if (!strip) return false;
    log().Debug("Starting PowerUps Tutorial in level POWER_UPS");
    phase_ = Phase::Slots;
    // A view started again would otherwise keep the slots and interceptors of its earlier run.
    powerUpViews.clear();
    buttonClickInterceptors.clear();
    std::vector<const Engine::GameObject*> slots;
    for (auto* slot : strip->powerUpViews()) {
        powerUpViews.emplace_back(slot);
        slots.push_back(&slot->GetGameObject());
    }
    // Only the slots take taps; the cover stays hidden.
    DisableUIExcept(slots);
    for (auto& slot : powerUpViews)
        if (auto* button = slot->powerUpButton())
            buttonClickInterceptors.push_back(&InterceptClick(
                *button, [this](ButtonClickInterceptor& interceptor) { OnClickIntercepted(interceptor); }));
    ActivateCurrentStep();
    return true;
}

void PowerUpsTutorialView::OnClickIntercepted(ButtonClickInterceptor& interceptor) {
    if (!tutorial || phase_ != Phase::Slots) return;
    phase_ = Phase::WaitingForSelectOrPopup;
    // The interceptors are reset before the press is replayed, and the phase has already moved on,
    // so a second tap cannot start another waiting routine.
    for (auto* each : buttonClickInterceptors) each->Reset();
    log().Debug("OnPowerUpClicked");
    DisableUI();
    StartRoutine(WaitForSelectOrOpenPopupCo(interceptor));
}

Engine::Routine PowerUpsTutorialView::WaitForSelectOrOpenPopupCo(ButtonClickInterceptor& interceptor) {
    log().Debug("WaitForSelectOrOpenPopupCo");
    co_await HideCurrentStepCo();
    // The slot's own press: it arms a power-up owned, or offers one for sale.
    interceptor.Invoke();
    // The limit runs in game time from the replayed press: pressed at 100 s, the wait gives up at
    // the first frame at or after 110 s.
    const double until = Engine::Time::GameTime() + SELECT_WAIT_SECONDS;
    while (tutorial) {
        // An armed power-up is looked for first, so it ends the tutorial even if a buy popup is
        // also shown in that frame.
        if (Shared::Model::PowerUps::PowerUpSelector::instance().currentPowerUp()) {
            Finish();
            co_return;
        }
        if (ShownBuyPopup()) {
            co_await ActivateBuyPowerUpStepCo();
            co_return;
        }
        if (Engine::Time::GameTime() >= until) {
            Cancel("the slot pressed neither armed a power-up nor offered one");
            co_return;
        }
        co_await Engine::NextFrame{};
    }
}

Engine::Routine PowerUpsTutorialView::ActivateBuyPowerUpStepCo() {
    DisableUI();
    co_await Engine::WaitForSeconds{BUY_STEP_DELAY};
    // The popup is looked up again because it can close during the 1.2 s delay; nothing found
    // before a wait may be relied on after it.
    auto* popup = ShownBuyPopup();
    if (!popup || !popup->buttonButton()) {
        Cancel("the buy popup closed before its step");
        co_return;
    }
    // The tutorial's purchase always succeeds.
    popup->GiveEnoughCoins();
    DisableUIExcept(&popup->buttonButton()->GetGameObject());
    ActivateNextStep();
    phase_ = Phase::Buy;
    InterceptClick(*popup->buttonButton(), [this](ButtonClickInterceptor& buy) { BuyPowerUpClicked(buy); });
}

void PowerUpsTutorialView::BuyPowerUpClicked(ButtonClickInterceptor& interceptor) {
    if (!tutorial || phase_ != Phase::Buy) return;
    // Leaving Buy before the routine starts makes a second tap on the buy button do nothing.
    phase_ = Phase::Bought;
    StartRoutine(BuyPowerUpClickedCo(interceptor));
}

Engine::Routine PowerUpsTutorialView::BuyPowerUpClickedCo(ButtonClickInterceptor& interceptor) {
    log().Debug("BuyPowerUpClicked");
    interceptor.ResetAndInvoke();
    co_await HideCurrentStepCo();
    Finish();
}

void PowerUpsTutorialView::Finish() {
    log().Debug("Finish");
    ReenabledUI();
    buttonClickInterceptors.clear();
    Finished();
}

}  // namespace Tavorin::Tessaro::Main::View::MainTutorials
