#include "Main/View/InboxPopup/InboxPopupView.h"

#include <cctype>
#include <regex>

#include "Engine/Rendering/RectTransform.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/UI/ScrollRect.h"
#include "Main/View/InboxPopup/MessageView.h"
#include "Shared/Model/SocialNetworks/SocialNetwork.h"
#include "Shared/View/UI/ScrollRowCulling.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::InboxPopup {

using ::Tavorin::Tessaro::Shared::Model::SocialNetworks::SocialNetwork;
using ::Tavorin::Tessaro::Shared::View::RequirePart;

void InboxPopupView::Awake() {
    PopupView::Awake();
    templatesContainer_ = RequirePart(*this, Parts::TEMPLATES_CONTAINER);
    inboxEmpty_ = RequirePart(*this, Parts::INBOX_EMPTY);
    inboxFull_ = RequirePart(*this, Parts::INBOX_FULL);
    messagesHolder_ = RequirePart(*this, {Parts::INBOX_FULL, Parts::INBOX_CONTAINER, Parts::MESSAGES_HOLDER});
    RegisterTemplates();
}

void InboxPopupView::RegisterTemplates() {
    auto* holder = messagesHolder_.Get();
    auto* container = templatesContainer_.Get();
    if (!holder || !container) return;
    container->SetActive(false);
    // A template's copies in the popup's template, not templates of their own.
    static const std::regex copyName(R"(\s+\(\d+\)$)");
    for (Engine::GameObject* child : holder->Children()) {
        const std::string name = child->Name();
        if (!name.empty() && !std::regex_search(name, copyName)) {
            Engine::GameObject& copy = Engine::Instantiate(*child, container);
            copy.SetName(name);
            // Rows are made asleep; those in sight wake as the list shows them.
            copy.SetActive(false);
            std::string type = name;
            type[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(type[0])));
            templatesByType_[type] = Engine::Ref<Engine::GameObject>(&copy);
        }
        Engine::Destroy(child);
    }
    holder->DetachChildren();
}

void InboxPopupView::ClearRows() {
    auto* holder = messagesHolder_.Get();
    auto* container = templatesContainer_.Get();
    if (!holder || !container) return;
    for (Engine::GameObject* parked : container->Children())
        if (auto* row = parked->GetComponent<MessageView>(); row && !row->waitingForDeletion()) {
            // A template has no request; only parked rows that have their answer go.
            if (!row->request().id.empty()) Engine::Destroy(parked);
        }
    for (Engine::GameObject* child : holder->Children()) {
        auto* row = child->GetComponent<MessageView>();
        if (row && row->waitingForDeletion())
            child->SetParent(container, false);
        else
            Engine::Destroy(child);
    }
    holder->DetachChildren();
}

void InboxPopupView::Open() {
    PopupView::Open();
    const auto& requests = SocialNetwork::instance().requests();
    if (auto* empty = inboxEmpty_.Get()) empty->SetActive(requests.empty());
    if (auto* full = inboxFull_.Get()) full->SetActive(!requests.empty());
    ClearRows();
    auto* holder = messagesHolder_.Get();
    if (!holder) return;
    float height = ROW_SPACING;
    for (const auto& request : requests) {
        const auto found = templatesByType_.find(request.type);
        if (found == templatesByType_.end() || !found->second) continue;
        Engine::GameObject& row = Engine::Instantiate(*found->second, holder);
        row.SetName(request.type + "_" + request.id);
        auto* rect = row.GetComponent<Engine::RectTransform>();
        if (rect) rect->anchoredPosition = {0, -height};
        if (auto* view = row.GetComponent<MessageView>()) view->InitializeFromRequest(request);
        height += (rect ? rect->sizeDelta.y : 0) + ROW_SPACING;
    }
    if (auto* rect = holder->GetComponent<Engine::RectTransform>()) rect->sizeDelta.y = height;
    Engine::GameObject* view = holder->Parent();
    if (auto* scroll = view ? view->GetComponent<Engine::ScrollRect>() : nullptr) {
        scroll->StopMovement();
        scroll->SetContentPosition({0, 0});
    }
    // Only the rows in sight wake now (fifty waiting gifts cost the few that show); without
    // the list's culling every row shows.
    if (auto* culling = view ? view->GetComponent<::Tavorin::Tessaro::Shared::View::UI::ScrollRowCulling>() : nullptr)
        culling->Refresh();
    else
        for (Engine::GameObject* row : holder->Children()) row->SetActive(true);
}

}  // namespace Tavorin::Tessaro::Main::View::InboxPopup
