/*
 * Keeps the wheel button in step with two wheels of the model, the free and the premium one. Awake
 * looks both up once; when the view is enabled, a loop starts that calls Refresh about once a
 * second, which reads the wheels anew and switches the holder, counter and icons.
 */
#include "Main/View/WheelOfFortunePopup/WheelOfFortuneButtonView.h"

#include <exception>
#include <string>

#include "Main/View/MainView.h"
#include "Main/View/WheelOfFortunePopup/WheelOfFortunePopupView.h"
#include "Shared/Model/Log.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::WheelOfFortunePopup {

namespace {
const ::Tavorin::Tessaro::Shared::Model::Log& log() {
    return ::Tavorin::Tessaro::Shared::Model::Log::Of<WheelOfFortuneButtonView>();
}
using ::Tavorin::Tessaro::Shared::View::RequirePart;

// Sets the active state only when it differs, so the repeated Refresh leaves unchanged objects
// alone; a null object is skipped.
void Show(Engine::GameObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}
}  // namespace

void WheelOfFortuneButtonView::Awake() {
    holderChild_ = RequirePart(*this, Parts::HOLDER);
    counterChild_ = RequirePart(*this, {Parts::HOLDER, Parts::COUNTER});
    iconChild_ = RequirePart(*this, {Parts::HOLDER, Parts::ICON});
    iconPayChild_ = RequirePart(*this, {Parts::HOLDER, Parts::ICON_PAY});
    if (auto* button = RequirePart<Engine::Button>(*this, Parts::HOLDER))
        click_ = button->OnClick().Subscribe([this] { ButtonPressed(); });
    // A broken wheel table hides the button, never the map.
    try {
        freeWheelOfFortune_ = &WheelOfFortune::FindByMode(WheelOfFortune::Mode::Free);
        premiumWheelOfFortune_ = &WheelOfFortune::FindByMode(WheelOfFortune::Mode::Premium);
    } catch (const std::exception& e) {
        log().Error(std::string("No wheels: ") + e.what());
        // Both are cleared even if the free wheel was found, so Refresh sees a full pair or none.
        freeWheelOfFortune_ = premiumWheelOfFortune_ = nullptr;
    }
}

void WheelOfFortuneButtonView::OnEnable() { StartRoutine(RefreshCo()); }

Engine::Routine WheelOfFortuneButtonView::RefreshCo() {
    while (true) {
        Refresh();
        co_await Engine::WaitForSeconds{REFRESH_SECONDS};
    }
}

void WheelOfFortuneButtonView::Refresh() {
    const bool unlocked = freeWheelOfFortune_ && premiumWheelOfFortune_ && freeWheelOfFortune_->unlocked();
    // The holder is hidden, not this view, so the loop goes on and shows the button once the free
    // wheel unlocks.
    Show(holderChild_.Get(), unlocked);
    if (!unlocked) return;
    const bool freeAvailable = freeWheelOfFortune_->available();
    const bool premiumAvailable = premiumWheelOfFortune_->available();
    // Exactly one icon is chosen. Free spin waiting: counter and ICON; only premium available:
    // ICON_PAY without the counter; neither: ICON without the counter.
    Show(counterChild_.Get(), freeAvailable);
    Show(iconChild_.Get(), freeAvailable || !premiumAvailable);
    Show(iconPayChild_.Get(), !freeAvailable && premiumAvailable);
}

void WheelOfFortuneButtonView::ButtonPressed() {
    log().Debug("WheelOfFortuneButtonView ButtonPressed");
    if (auto* mainView = MainView::instance()) mainView->OpenPopup<WheelOfFortunePopupView>();
}

}  // namespace Tavorin::Tessaro::Main::View::WheelOfFortunePopup
