#pragma once
// The social inbox: the gifts friends sent, one row each, or "InboxEmpty" when there are none.
// The rows are copies of the templates found under the list when the popup wakes (one per
// request type, named like it but for the case of its first letter; copies named "... (n)" are
// left out), kept under the hidden "TemplatesContainer". Every opening builds the list afresh
// from the network's received requests, in its order; a request of a type without a template
// is left out.
//
// Rows nobody accepted are kept from one opening to the next and filled again. The opening
// frame copies templates only for the rows in sight; the rest come a few a frame while the
// popup's opening plays, each in its own place, so fifty gifts never cost fifty copies at once.
#include <map>
#include <string>
#include <vector>

#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Main/View/PopupView.h"
#include "Shared/Model/SocialNetworks/SocialNetworkRequest.h"

namespace Tavorin::Tessaro::Main::View::InboxPopup {

class InboxPopupView final : public PopupView {
public:
    using SocialNetworkRequest = ::Tavorin::Tessaro::Shared::Model::SocialNetworks::SocialNetworkRequest;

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
    // Rows copied from their template per frame after the opening frame.
    static constexpr int ROWS_COPIED_PER_FRAME = 4;

    InboxPopupView() = default;
    InboxPopupView(const InboxPopupView& other) : PopupView(other) {}

    void Open() override;
    // Bound by no button: every gift is accepted on its own row.
    void AcceptAllPressed() {}

    Engine::GameObject* messagesHolder() const { return messagesHolder_.Get(); }
    Engine::GameObject* inboxEmpty() const { return inboxEmpty_.Get(); }
    Engine::GameObject* inboxFull() const { return inboxFull_.Get(); }
    const std::map<std::string, Engine::Ref<Engine::GameObject>>& templatesByType() const { return templatesByType_; }
    // Rows of this opening still to come.
    bool filling() const { return nextRow_ < slots_.size(); }

protected:
    void Awake() override;

private:
    // Where one request's row goes.
    struct Slot {
        SocialNetworkRequest request;
        Engine::Ref<Engine::GameObject> rowTemplate;
        float y = 0;
    };

    void RegisterTemplates();
    // Empties the list; a row still waiting for its deletion's answer is kept out of sight
    // until it has given its gift, and a row nobody accepted is kept to be filled again.
    void ClearRows();
    // Puts the next rows in their slots, until `copies` rows had to be copied from a template,
    // or (when `inSightOnly`) until a copy would be out of the viewport's sight.
    void FillRows(int copies, bool inSightOnly);
    // A kept row of that type, taken from the kept rows; null when there is none.
    Engine::GameObject* TakeKeptRow(const std::string& type);
    void DestroyKeptRows();
    void RefreshRowsAwake();
    Engine::Routine FillRestCo();

    Engine::Ref<Engine::GameObject> templatesContainer_;
    Engine::Ref<Engine::GameObject> inboxEmpty_;
    Engine::Ref<Engine::GameObject> inboxFull_;
    Engine::Ref<Engine::GameObject> messagesHolder_;
    std::map<std::string, Engine::Ref<Engine::GameObject>> templatesByType_;
    std::vector<Slot> slots_;
    std::size_t nextRow_ = 0;
    // Rows of earlier openings nobody accepted, asleep under the templates' container.
    std::vector<Engine::Ref<Engine::GameObject>> keptRows_;
    // Counts the openings, so the filling of an earlier one stops.
    unsigned openings_ = 0;
};

}  // namespace Tavorin::Tessaro::Main::View::InboxPopup
