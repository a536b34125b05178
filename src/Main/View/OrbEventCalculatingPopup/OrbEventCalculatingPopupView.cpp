#include "Main/View/OrbEventCalculatingPopup/OrbEventCalculatingPopupView.h"

#include "Engine/Services/Services.h"
#include "Main/View/HighscorePopup/HighscorePopupView.h"
#include "Main/View/MainPopupOpeners.h"
#include "Shared/Model/DateTimeUtil.h"
#include "Shared/Model/Events/EventBase.h"
#include "Shared/Model/Events/OrbEvent.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::OrbEventCalculatingPopup {

using ::Tavorin::Tessaro::Shared::Model::Events::EventBase;
using ::Tavorin::Tessaro::Shared::View::RequirePart;

namespace {
const char* const PERIODIC_UPDATE = "PeriodicUpdate";
}

void OrbEventCalculatingPopupView::Awake() {
    PopupView::Awake();
    timerText_ = RequirePart<Engine::TextLabel>(*this, {Parts::TIMER, Parts::TEXT});
    button_ = RequirePart<Engine::Button>(*this, {Parts::BUTTONS, Parts::BUTTON});
    if (auto* button = button_.Get()) buttonClick_ = button->OnClick().Subscribe([this] { ClosePressed(); });
}

void OrbEventCalculatingPopupView::OnEnable() {
    PeriodicUpdate();
    InvokeRepeating(PERIODIC_UPDATE, [this] { PeriodicUpdate(); }, UPDATE_INTERVAL, UPDATE_INTERVAL);
}

void OrbEventCalculatingPopupView::OnDisable() { CancelInvoke(PERIODIC_UPDATE); }

void OrbEventCalculatingPopupView::PeriodicUpdate() {
    const auto event = EventBase::currentOrbEvent();
    const Engine::DateTime now = Engine::Services::Clock().UtcNow();
    const Engine::DateTime resultsAt = event ? event->resultsAt : now;
    if (auto* label = timerText_.Get()) label->text = Shared::Model::DateTimeUtil::UntilString(resultsAt);
    if (now < resultsAt || !isOpen()) return;
    Close();
    auto* manager = PopupManager::instance();
    if (auto* ranking = HighscorePopup::HighscorePopupView::Find(); manager && ranking)
        manager->QueuePopup(*ranking);
    else
        MainPopupOpeners::LogPopupMissing(RANKING_POPUP);
}

}  // namespace Tavorin::Tessaro::Main::View::OrbEventCalculatingPopup
