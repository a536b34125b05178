#pragma once
// The first steps of every headless game: wait until the start popup takes taps, then tap its
// Play as a player would.
#include "Engine/Headless/TestApp.h"
#include "Engine/Services/Services.h"
#include "Main/View/MainView.h"
#include "Main/View/PopupManager.h"
#include "Main/View/StartPopup/StartPopupView.h"

namespace Tavorin::Tessaro::Scenes::Testing {

inline constexpr const char* START_PLAY_PATH = "PopupManager/StartPopup/StartPopupContent/Play";
inline constexpr const char* ACCEPTED_POLICY_VERSION_KEY = "Consent.AcceptedPrivacyPolicyVersion";
// The version of resources/Config/RemoteSettings.json.
inline constexpr int SHIPPED_POLICY_VERSION = 1;

// A player who accepted the shipped privacy policy, so that the consent popup, which asks from
// map level 3 on, stays away from tests of other things; its own tests clear this. Before the
// game starts: the consent record reads it once.
inline void AcceptShippedPrivacyPolicy() {
    Engine::Services::Settings().SetInt(ACCEPTED_POLICY_VERSION_KEY, SHIPPED_POLICY_VERSION);
}

// The popup is open, shown, and has finished opening (a popup whose opening steps wait in the
// manager's queue is open but not shown yet).
inline bool PopupTakesTaps(const Main::View::PopupView* popup) {
    return popup && popup->isOpen() && popup->popupObject().ActiveInHierarchy() && !popup->opening();
}

template <typename T>
bool PopupTakesTaps() {
    auto* popups = Main::View::PopupManager::instance();
    return popups && PopupTakesTaps(popups->FindPopupView(typeid(T))) && !popups->hasClosingPopups();
}

// The start popup takes taps, and the cover is gone.
inline bool StartPopupTakesTaps() {
    auto* mainView = Main::View::MainView::instance();
    return mainView && mainView->started() && PopupTakesTaps<Main::View::StartPopup::StartPopupView>();
}

// False when the start popup did not come within `maxFrames`.
inline bool TapStartPlay(Engine::Headless::TestApp& app, int maxFrames = 900) {
    if (!app.RunUntil(StartPopupTakesTaps, maxFrames)) return false;
    app.TapObject(START_PLAY_PATH);
    return true;
}

}  // namespace Tavorin::Tessaro::Scenes::Testing
