#include "Main/View/LevelEventIntroPopup/LevelEventIntroPopupView.h"

#include "Engine/Services/Services.h"
#include "Main/View/LevelFlow/LevelEventMapPopupView.h"
#include "Main/View/MainPopupOpeners.h"
#include "Main/View/PopupManager.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/Currencies/LevelEventEnergyCurrency.h"
#include "Shared/Model/DateTimeUtil.h"
#include "Shared/Model/Events/EventBase.h"
#include "Shared/Model/Events/EventLocal.h"
#include "Shared/Model/Events/LevelEvent.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::LevelEventIntroPopup {

using ::Tavorin::Tessaro::Shared::Model::Events::EventBase;
using ::Tavorin::Tessaro::Shared::Model::Events::EventLocal;
using ::Tavorin::Tessaro::Shared::View::RequirePart;

namespace {
const char* const PERIODIC_UPDATE = "PeriodicUpdate";
}

LevelEventIntroPopupView::LevelEventIntroPopupView() { SetVisibleCurrencyViewTypes(nullptr); }

void LevelEventIntroPopupView::Awake() {
    PopupView::Awake();
    timerText_ = RequirePart<Engine::TextLabel>(*this, {Parts::TIMER, Parts::TEXT});
    button_ = RequirePart<Engine::Button>(*this, {Parts::BUTTONS, Parts::BUTTON});
    if (auto* button = button_.Get()) buttonClick_ = button->OnClick().Subscribe([this] { ButtonPressed(); });
}

void LevelEventIntroPopupView::OnEnable() {
    PeriodicUpdate();
    InvokeRepeating(PERIODIC_UPDATE, [this] { PeriodicUpdate(); }, UPDATE_INTERVAL, UPDATE_INTERVAL);
}

void LevelEventIntroPopupView::OnDisable() { CancelInvoke(PERIODIC_UPDATE); }

void LevelEventIntroPopupView::Open() {
    PopupView::Open();
    // Full balloons to start a new event with; opened again from the map's info it gives none.
    const auto event = EventBase::currentLevelEvent();
    if (event && EventLocal::FindOrInitializeByEventId(event->id()).showIntro())
        Shared::Model::Currencies::Currency::levelEventEnergy().Refill();
}

void LevelEventIntroPopupView::PeriodicUpdate() {
    const auto event = EventBase::currentLevelEvent();
    const Engine::DateTime now = Engine::Services::Clock().UtcNow();
    const Engine::DateTime endsAt = event ? event->endsAt : now;
    if (auto* label = timerText_.Get()) label->text = Shared::Model::DateTimeUtil::UntilString(endsAt);
    if (now >= endsAt) Close();
}

void LevelEventIntroPopupView::Close() {
    if (!isOpen()) return;
    PopupView::Close();
    if (const auto event = EventBase::currentLevelEvent()) {
        auto& local = EventLocal::FindOrInitializeByEventId(event->id());
        local.introShown = true;
        local.Save();
    }
}

void LevelEventIntroPopupView::ButtonPressed() {
    Close();
    auto* popups = PopupManager::instance();
    if (!popups) return;
    using LevelFlow::LevelEventMapPopupView;
    if (!popups->IsPopupOpen<LevelEventMapPopupView>()) MainPopupOpeners().OpenPopup<LevelEventMapPopupView>();
}

}  // namespace Tavorin::Tessaro::Main::View::LevelEventIntroPopup
