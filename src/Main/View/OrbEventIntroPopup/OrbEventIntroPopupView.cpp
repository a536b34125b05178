#include "Main/View/OrbEventIntroPopup/OrbEventIntroPopupView.h"

#include "Engine/Services/Services.h"
#include "Main/View/MainPopupOpeners.h"
#include "Main/View/PopupManager.h"
#include "Map/View/MapView.h"
#include "Shared/Model/Database/PublicProfile.h"
#include "Shared/Model/Events/EventBase.h"
#include "Shared/Model/Events/EventLocal.h"
#include "Shared/Model/Events/OrbEvent.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Main::View::OrbEventIntroPopup {

using ::Tavorin::Tessaro::Shared::Model::Database::PublicProfile;
using ::Tavorin::Tessaro::Shared::Model::Events::EventBase;
using ::Tavorin::Tessaro::Shared::Model::Events::EventLocal;

namespace {
const ::Tavorin::Tessaro::Shared::Model::Log& log() {
    static const ::Tavorin::Tessaro::Shared::Model::Log instance = ::Tavorin::Tessaro::Shared::Model::Log::For<OrbEventIntroPopupView>();
    return instance;
}
}  // namespace

OrbEventIntroPopupView::OrbEventIntroPopupView() { SetVisibleCurrencyViewTypes(nullptr); }

Engine::DateTime OrbEventIntroPopupView::CountdownEnd() const {
    const auto event = EventBase::currentOrbEvent();
    return event ? event->endsAt : Engine::Services::Clock().UtcNow();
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
    // With its note on what the name is for.
    if (!popupManager->IsPopupOpen(*namePopup)) MainPopupOpeners().OpenEnterNamePopup(true);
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
