/*
 * Finds the request record of its type once at start, then on every frame turns that record's
 * state into which of two child objects shows, with the remaining wait as text. A press sends a
 * request built from the same type, and only an answer with a request id stamps and saves the
 * record. Nothing here refreshes the view after that: the next Update reads the changed record.
 * Awake must have found the parts first, since Update uses them unchecked.
 */
#include "Shared/View/SocialNetworks/FacebookAskFriendsButton.h"

#include <stdexcept>

#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Engine/UI/Button.h"
#include "Main/View/MainView.h"
#include "Shared/Model/DateTimeUtil.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/Model/SocialNetworks/AskFriendsRequest.h"
#include "Shared/Model/SocialNetworks/SocialNetwork.h"
#include "Shared/Model/SocialNetworks/SocialNetworkRequestTemplate.h"
#include "Shared/Model/Trackings/Tracking.h"

namespace Tavorin::Tessaro::Shared::View::SocialNetworks {

using Model::SocialNetworks::AskFriendsRequest;
using Model::SocialNetworks::SocialNetwork;
using Model::SocialNetworks::SocialNetworkRequestTemplate;

void FacebookAskFriendsButton::Awake() {
    active_ = GetGameObject().FindChild(Parts::ACTIVE);
    inactive_ = GetGameObject().FindChild(Parts::INACTIVE);
    // A missing Inactive falls through to a null timer_, so the check below covers it without
    // naming it.
    Engine::GameObject* timer = inactive_ ? inactive_->FindChild(Parts::TIMER) : nullptr;
    timer_ = timer ? timer->GetComponent<Engine::TextLabel>() : nullptr;
    auto* button = GetGameObject().GetComponentInChildren<Engine::Button>(true);
    if (!active_ || !timer_ || !button) throw std::logic_error("FacebookAskFriendsButton: needs a button, Active and Inactive/Timer");
    click_ = button->OnClick().Subscribe([this] { OnClick(); });
}

// Set askFriendsType before this runs: the record is looked up only here, while a press reads the
// type again for its request.
void FacebookAskFriendsButton::Start() { askFriendsRequest_ = &AskFriendsRequest::FindOrInitializeByType(askFriendsType); }

void FacebookAskFriendsButton::Update() {
    if (!askFriendsRequest_) return;
    const bool available = askFriendsRequest_->available();
    active_->SetActive(available);
    inactive_->SetActive(!available);
    if (!available)
        timer_->text = Model::Localizations::L10n::GetString(
            "Ask again in {0}", Model::DateTimeUtil::UntilString(askFriendsRequest_->askAgainAt()));
}

void FacebookAskFriendsButton::OnClick() {
    SocialNetwork& network = SocialNetwork::instance();
    if (!network.connected()) {
        if (auto* mainView = Main::View::MainView::instance()) mainView->OpenConnectPopup();
        return;
    }
    if (!askFriendsRequest_) return;
    const auto request = SocialNetworkRequestTemplate::CreateRequest(askFriendsType);
    Engine::Services::Log().Info("FacebookAskFriendsButton: Created apprequest: " + request.ToString());
    // The answer may come after this button is gone; it touches only the stored record,
    // which lives for the whole run.
    AskFriendsRequest* record = askFriendsRequest_;
    // A local copy, because using the member inside the lambda would capture the button itself.
    const std::string type = askFriendsType;
    network.SendRequest(request, std::nullopt, std::nullopt, [record, type](auto requestId, auto recipientIds) {
        // An answer without an id leaves the record as it was, so it starts no new wait and is not
        // tracked.
        if (!requestId) return;
        record->UpdateAskedAt();
        record->Save();
        Engine::Services::Log().Info("FacebookAskFriendsButton: Updated " + type + " askedAt");
        // Three recipient ids are tracked as 3, an answer that carries no list as 0.
        Model::Trackings::Tracking::instance().TrackSocialRequestSent(
            "askFriends", type, recipientIds ? static_cast<int>(recipientIds->size()) : 0);
    });
}

}  // namespace Tavorin::Tessaro::Shared::View::SocialNetworks
