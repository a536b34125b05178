/*
 * Refreshes a countdown label at a fixed interval while the popup is enabled and reports when the
 * end time has passed. Derived popups supply the end time and the reaction, and the end is asked
 * for again at each tick, so a changed end time is followed.
 */
#include "Main/View/Common/CountdownPopupView.h"

#include "Engine/Services/Services.h"
#include "Shared/Model/DateTimeUtil.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::Common {

namespace {
const char* const PERIODIC_UPDATE = "PeriodicUpdate";
}

void CountdownPopupView::Awake() {
    PopupView::Awake();
    using ::Tavorin::Tessaro::Shared::View::RequirePart;
    timerText_ = RequirePart<Engine::TextLabel>(*this, {Parts::TIMER, Parts::TEXT});
    button_ = RequirePart<Engine::Button>(*this, {Parts::BUTTONS, Parts::BUTTON});
    if (auto* button = button_.Get()) buttonClick_ = button->OnClick().Subscribe([this] { ButtonPressed(); });
}

void CountdownPopupView::OnEnable() {
    // The first refresh runs at once, as the repeating call waits a full interval before its first
    // tick. CountdownReached can therefore already run from inside OnEnable.
    PeriodicUpdate();
    InvokeRepeating(PERIODIC_UPDATE, [this] { PeriodicUpdate(); }, UPDATE_INTERVAL, UPDATE_INTERVAL);
}

void CountdownPopupView::OnDisable() { CancelInvoke(PERIODIC_UPDATE); }

void CountdownPopupView::PeriodicUpdate() {
    const Engine::DateTime end = CountdownEnd();
    if (auto* label = timerText_.Get()) label->text = ::Tavorin::Tessaro::Shared::Model::DateTimeUtil::UntilString(end);
    if (Engine::Services::Clock().UtcNow() >= end) CountdownReached();
}

}  // namespace Tavorin::Tessaro::Main::View::Common
