/*
 * Fills an inbox row from a request and carries an accepted gift to its end. InitializeFromRequest
 * stores the request that SetSubject, AcceptPressed and SendReply read, so it has to run before
 * them. A press starts two separate network calls: the deletion, whose answer leads to Give, and
 * the reply, which does not wait for that answer. The accepted_ flag is set once and not cleared
 * here, while waitingForDeletion_ covers only the time until the answer.
 */
#include "Main/View/InboxPopup/MessageView.h"

#include <optional>
#include <vector>

#include "Engine/Scene/GameObject.h"
#include "Game/View/SocialNetworks/SocialNetworkUserImage.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/Model/SocialNetworks/RecentRequest.h"
#include "Shared/Model/SocialNetworks/SocialNetwork.h"
#include "Shared/Model/SocialNetworks/SocialNetworkRequestTemplate.h"
#include "Shared/Model/Trackings/Tracking.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::InboxPopup {

using ::Tavorin::Tessaro::Shared::Model::Localizations::L10n;
using ::Tavorin::Tessaro::Shared::Model::SocialNetworks::RecentRequest;
using ::Tavorin::Tessaro::Shared::Model::SocialNetworks::SocialNetwork;
using ::Tavorin::Tessaro::Shared::Model::SocialNetworks::SocialNetworkRequestTemplate;
using ::Tavorin::Tessaro::Shared::Model::Trackings::Tracking;
using ::Tavorin::Tessaro::Shared::View::RequirePart;

// The flag lets the lookup run once although both Awake and InitializeFromRequest call it. A
// second run would hide the opened content and bring the accept button back on a row that was
// already accepted.
void MessageView::FindParts() {
    if (partsFound_) return;
    partsFound_ = true;
    openedContent_ = RequirePart(*this, Parts::OPENED_CONTENT);
    subject_ = RequirePart<Engine::TextLabel>(*this, {Parts::MESSAGE_BOX, Parts::SUBJECT});
    acceptButton_ = RequirePart<Engine::Button>(*this, {Parts::MESSAGE_BOX, Parts::ACCEPT_BUTTON});
    friendImage_ = RequirePart<Game::View::SocialNetworks::SocialNetworkUserImage>(
        *this, {Parts::MESSAGE_BOX, Parts::USER_IMAGE, Parts::FRIEND});
    if (auto* opened = openedContent_.Get()) opened->SetActive(false);
    if (auto* button = acceptButton_.Get()) {
        button->GetGameObject().SetActive(true);
        acceptClick_ = button->OnClick().Subscribe([this] { AcceptPressed(); });
    }
}

void MessageView::InitializeFromRequest(const SocialNetworkRequest& request) {
    FindParts();
    // Filling again replaces the request but leaves accepted_ alone, so an accepted row stays
    // spent.
    request_ = request;
    if (auto* image = friendImage_.Get()) image->SetUid(request.fromId);
}

void MessageView::SetSubject(const char* textKey) {
    if (auto* label = subject_.Get()) label->text = L10n::GetString(textKey, request_.fromName);
}

void MessageView::AcceptPressed() {
    // The button is gone after the first press; a press already on its way does nothing more.
    if (accepted_) return;
    accepted_ = true;
    if (auto* button = acceptButton_.Get()) button->GetGameObject().SetActive(false);
    if (auto* opened = openedContent_.Get()) opened->SetActive(true);
    // Set before the call, so an answer that arrives while DeleteRequest is still running clears
    // the flag for good.
    waitingForDeletion_ = true;
    // The answer can come after the row is gone, so the callback holds a Ref it can test and its
    // own copy of the type instead of relying on this.
    const Engine::Ref<MessageView> self(this);
    const std::string type = request_.type;
    SocialNetwork::instance().DeleteRequest(request_.id, [self, type](bool deleted) {
        // The inbox keeps a row that waits here, also when it rebuilds its list meanwhile.
        MessageView* row = self.Get();
        // Cleared after a failed deletion as well, since the wait is over either way.
        if (row) row->waitingForDeletion_ = false;
        if (!deleted || !row) return;
        row->Give();
        Tracking::instance().TrackSocialRequestAccepted(type);
    });
    SendReply();
}

// The type and the recipient are copied because the callback does not capture the row: a reply is
// recorded even when the row no longer exists.
void MessageView::SendReply() const {
    const std::string type = request_.type;
    const std::string recipient = request_.fromId;
    if (RecentRequest::FindOrInitializeByTypeAndRecipientId(type, recipient).recipientIsBlocked()) return;
    SocialNetwork::instance().SendRequest(
        SocialNetworkRequestTemplate::CreateRequest(type), std::vector<std::string>{recipient}, std::nullopt,
        [type, recipient](std::optional<std::string> requestId, std::optional<std::vector<std::string>> recipientIds) {
            // Without a request id nothing was sent, so the timestamps stay as they were and
            // nothing is tracked.
            if (!requestId) return;
            // When the answer names no recipients, the one friend addressed here stands in, and
            // the tracked count is 1.
            const std::vector<std::string> sentTo = recipientIds.value_or(std::vector<std::string>{recipient});
            RecentRequest::UpdateAllTimestamps(type, sentTo);
            Tracking::instance().TrackSocialRequestSent(REPLY_REASON, type, static_cast<int>(sentTo.size()));
        });
}

}  // namespace Tavorin::Tessaro::Main::View::InboxPopup
