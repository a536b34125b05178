/*
 * Picks one of two policy texts at each opening and records the player's acceptance. Awake looks
 * up the parts, Start subscribes to the buttons that were found, and Open sets the texts from the
 * accepted version. Reading the policy leaves the popup as it is, while accepting closes it.
 */
#include "Main/View/ConsentPopup/ConsentPopupView.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Shared/Model/Consent.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::ConsentPopup {

using ::Tavorin::Tessaro::Shared::Model::Consent;
using ::Tavorin::Tessaro::Shared::View::RequirePart;

const ::Tavorin::Tessaro::Shared::Model::Log& ConsentPopupView::log() {
    return ::Tavorin::Tessaro::Shared::Model::Log::Of<ConsentPopupView>();
}

void ConsentPopupView::Awake() {
    PopupView::Awake();
    SetVisibleCurrencyViewTypes(nullptr);
    initial_ = RequirePart(*this, {Parts::NEWS_CONTAINER, Parts::INITIAL});
    update_ = RequirePart(*this, {Parts::NEWS_CONTAINER, Parts::UPDATE});
    siteButton_ = RequirePart<Engine::Button>(*this, {Parts::BUTTONS, Parts::SITE_BUTTON});
    acceptButton_ = RequirePart<Engine::Button>(*this, {Parts::BUTTONS, Parts::ACCEPT_BUTTON});
}

void ConsentPopupView::Start() {
    if (auto* button = siteButton_.Get()) siteClick_ = button->OnClick().Subscribe([this] { SiteButtonPressed(); });
    if (auto* button = acceptButton_.Get())
        acceptClick_ = button->OnClick().Subscribe([this] { AcceptButtonPressed(); });
}

void ConsentPopupView::Open() {
    PopupView::Open();
    // Version 0 means nothing was accepted yet: 0 shows the initial text, 2 would show the update
    // text. Both are set each time, so one of them is on and the other off.
    const bool neverAccepted = Consent::instance().acceptedPrivacyPolicyVersion() == 0;
    if (auto* text = initial_.Get()) text->SetActive(neverAccepted);
    if (auto* text = update_.Get()) text->SetActive(!neverAccepted);
}

void ConsentPopupView::SiteButtonPressed() { Engine::Services::App().OpenURL(Consent::PRIVACY_POLICY_URL); }

void ConsentPopupView::AcceptButtonPressed() {
    // Drops a repeated press, so the acceptance is recorded once.
    if (!ActOnce()) return;
    Consent::instance().Accept();
    log().Debug("Initializing tracking after privacy policy accept.");
    Close();
}

}  // namespace Tavorin::Tessaro::Main::View::ConsentPopup
