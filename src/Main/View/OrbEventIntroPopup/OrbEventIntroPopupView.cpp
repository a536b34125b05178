#include "Main/View/OrbEventIntroPopup/OrbEventIntroPopupView.h"

#include "Engine/Services/Services.h"
#include "Main/View/MainPopupOpeners.h"
#include "Main/View/PopupManager.h"
#include "Map/View/MapView.h"
#include "Shared/Model/Database/PublicProfile.h"
#include "Shared/Model/DateTimeUtil.h"
#include "Shared/Model/Events/EventBase.h"
#include "Shared/Model/Events/EventLocal.h"
#include "Shared/Model/Events/OrbEvent.h"
#include "Shared/Model/Log.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::OrbEventIntroPopup {

using ::Tavorin::Tessaro::Shared::Model::Database::PublicProfile;
using ::Tavorin::Tessaro::Shared::Model::Events::EventBase;
using ::Tavorin::Tessaro::Shared::Model::Events::EventLocal;
using ::Tavorin::Tessaro::Shared::View::RequirePart;

namespace {
const char* const PERIODIC_UPDATE = "PeriodicUpdate";

const Shared::Model::Log& log() {
    static const Shared::Model::Log instance = Shared::Model::Log::For<OrbEventIntroPopupView>();
    return instance;
}
}  // namespace

OrbEventIntroPopupView::OrbEventIntroPopupView() { SetVisibleCurrencyViewTypes(nullptr); }

void OrbEventIntroPopupView::Awake() {
    PopupView::Awake();
    timerText_ = RequirePart<Engine::TextLabel>(*this, {Parts::TIMER, Parts::TEXT});
    button_ = RequirePart<Engine::Button>(*this, {Parts::BUTTONS, Parts::BUTTON});
    if (auto* button = button_.Get()) buttonClick_ = button->OnClick().Subscribe([this] { ButtonPressed(); });
}

void OrbEventIntroPopupView::OnEnable() {
    PeriodicUpdate();
    InvokeRepeating(PERIODIC_UPDATE, [this] { PeriodicUpdate(); }, UPDATE_INTERVAL, UPDATE_INTERVAL);
}

void OrbEventIntroPopupView::OnDisable() { CancelInvoke(PERIODIC_UPDATE); }

void OrbEventIntroPopupView::PeriodicUpdate() {
    const auto event = EventBase::currentOrbEvent();
    const Engine::DateTime endsAt = event ? event->endsAt : Engine::Services::Clock().UtcNow();
    if (auto* label = timerText_.Get()) label->text = Shared::Model::DateTimeUtil::UntilString(endsAt);
    if (Engine::Services::Clock().UtcNow() >= endsAt) Close();
}

bool OrbEventIntroPopupView::AskForName() {
    const auto* me = PublicProfile::me();
    if (!me) {
        // Asking now would lose the name: there is no profile to keep it in.
        log().Warning("No public profile yet - the competition intro closes without asking for a name");
        return false;
    }
    if (!me->name().empty()) return false;
    auto* popupManager = PopupManager::instance();
    PopupView* namePopup = MainPopupOpeners::FindPopupNamed(ENTER_NAME_POPUP);
    if (!popupManager || !namePopup) {
        log().Warning(std::string(ENTER_NAME_POPUP) + " is not built - the competition intro closes without a name");
        return false;
    }
    if (!popupManager->IsPopupOpen(*namePopup)) popupManager->OpenPopup(*namePopup);
    return true;
}

void OrbEventIntroPopupView::Close() {
    // The countdown, the button and the name popup's OK may all ask; only the open intro closes.
    if (!isOpen() || AskForName()) return;
    if (const auto event = EventBase::currentOrbEvent()) {
        auto& local = EventLocal::FindOrInitializeByEventId(event->id());
        local.introShown = true;
        local.Save();
    }
    PopupView::Close();
}

void OrbEventIntroPopupView::ButtonPressed() {
    Close();
    // Held open by the name popup: the level waits for the name.
    if (isOpen()) return;
    if (auto* map = Map::View::MapView::instance()) map->Play();
}

}  // namespace Tavorin::Tessaro::Main::View::OrbEventIntroPopup
