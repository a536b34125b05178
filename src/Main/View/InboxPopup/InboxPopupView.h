#pragma once
// The social inbox: the gifts friends sent, one row each, or "InboxEmpty" when there are none.
// The rows are copies of the templates found under the list when the popup wakes (one per
// request type, named like it but for the case of its first letter; copies named "... (n)" are
// left out), kept under the hidden "TemplatesContainer". Every opening builds the list afresh
// from the network's received requests, in its order; a request of a type without a template
// is left out.
#include <map>
#include <string>

#include "Engine/Scene/Ref.h"
#include "Main/View/PopupView.h"

namespace Tavorin::Tessaro::Main::View::InboxPopup {

class InboxPopupView final : public PopupView {
public:
    // MESSAGES_HOLDER in INBOX_CONTAINER in INBOX_FULL.
    struct Parts : PopupView::Parts {
        static constexpr const char* TEMPLATES_CONTAINER = "TemplatesContainer";
        static constexpr const char* INBOX_EMPTY = "InboxEmpty";
        static constexpr const char* INBOX_FULL = "InboxFull";
        static constexpr const char* INBOX_CONTAINER = "InboxContainer";
        static constexpr const char* MESSAGES_HOLDER = "MessagesHolder";
    };
    // Above the first row and below each row, as the shared list layout spaces its rows.
    static constexpr float ROW_SPACING = 14;

    InboxPopupView() = default;
    InboxPopupView(const InboxPopupView& other) : PopupView(other) {}

    void Open() override;
    // Bound by no button: every gift is accepted on its own row.
    void AcceptAllPressed() {}

    Engine::GameObject* messagesHolder() const { return messagesHolder_.Get(); }
    Engine::GameObject* inboxEmpty() const { return inboxEmpty_.Get(); }
    Engine::GameObject* inboxFull() const { return inboxFull_.Get(); }
    const std::map<std::string, Engine::Ref<Engine::GameObject>>& templatesByType() const { return templatesByType_; }

protected:
    void Awake() override;

private:
    void RegisterTemplates();
    // Empties the list; a row still waiting for its deletion's answer is kept out of sight
    // until it has given its gift.
    void ClearRows();

    Engine::Ref<Engine::GameObject> templatesContainer_;
    Engine::Ref<Engine::GameObject> inboxEmpty_;
    Engine::Ref<Engine::GameObject> inboxFull_;
    Engine::Ref<Engine::GameObject> messagesHolder_;
    std::map<std::string, Engine::Ref<Engine::GameObject>> templatesByType_;
};

}  // namespace Tavorin::Tessaro::Main::View::InboxPopup
