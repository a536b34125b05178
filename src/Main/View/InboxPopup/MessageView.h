#pragma once
// One row of the inbox: a friend's gift with their picture, a subject naming them, and the
// accept button. Accepting deletes the request, gives the gift once the deletion is through
// (a failed deletion gives nothing) and sends the same kind of gift back unless that friend
// got one of that kind within the block period. The sender's name is shown as the social
// network delivered it, which made it safe for a label where it read it.
#include <string>

#include "Engine/Core/Event.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Game/View/SocialNetworks/SocialNetworkUserImage.h"
#include "Shared/Model/SocialNetworks/SocialNetworkRequest.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Main::View::InboxPopup {

class MessageView : public ::Tavorin::Tessaro::Shared::View::BaseView {
public:
    using SocialNetworkRequest = ::Tavorin::Tessaro::Shared::Model::SocialNetworks::SocialNetworkRequest;

    // FRIEND in USER_IMAGE in MESSAGE_BOX, as are SUBJECT and ACCEPT_BUTTON.
    struct Parts {
        static constexpr const char* OPENED_CONTENT = "OpenedContent";
        static constexpr const char* MESSAGE_BOX = "MessageBox";
        static constexpr const char* USER_IMAGE = "UserImage";
        static constexpr const char* FRIEND = "Friend";
        static constexpr const char* SUBJECT = "Subject";
        static constexpr const char* ACCEPT_BUTTON = "AcceptButton";
    };
    // The reason the reply is tracked with.
    static constexpr const char* REPLY_REASON = "reply";

    MessageView() = default;
    MessageView(const MessageView& other) : BaseView(other) {}

    virtual void InitializeFromRequest(const SocialNetworkRequest& request);
    virtual void AcceptPressed();
    virtual void Give() = 0;

    const SocialNetworkRequest& request() const { return request_; }
    // The deletion was asked for and has not answered yet.
    bool waitingForDeletion() const { return waitingForDeletion_; }
    // Accept was pressed: the row is spent, its button gone.
    bool accepted() const { return accepted_; }
    Engine::TextLabel* subject() const { return subject_.Get(); }
    Engine::Button* acceptButton() const { return acceptButton_.Get(); }
    Engine::GameObject* openedContent() const { return openedContent_.Get(); }
    Game::View::SocialNetworks::SocialNetworkUserImage* friendImage() const { return friendImage_.Get(); }

protected:
    void Awake() override { FindParts(); }
    // The subject's translated text with the sender's name for {0}.
    void SetSubject(const char* textKey);

private:
    // Once, when the row wakes or is first filled, whichever comes first.
    void FindParts();
    void SendReply() const;

    bool partsFound_ = false;
    SocialNetworkRequest request_;
    bool accepted_ = false;
    bool waitingForDeletion_ = false;
    Engine::Ref<Engine::GameObject> openedContent_;
    Engine::Ref<Engine::TextLabel> subject_;
    Engine::Ref<Engine::Button> acceptButton_;
    Engine::Ref<Game::View::SocialNetworks::SocialNetworkUserImage> friendImage_;
    Engine::Subscription acceptClick_;
};

}  // namespace Tavorin::Tessaro::Main::View::InboxPopup
