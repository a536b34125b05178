/*
 * Shows the waiting social requests as a scrolled list, one row for each request whose type has a
 * template. On waking, the sample rows in the list become hidden templates keyed by type. Each
 * opening sorts out the old rows, lays out a slot per request, fills the slots in sight at once
 * and leaves the rest to a routine that copies a few rows a frame. The slots and the index of the
 * next one to fill carry the progress between these steps, and a count of openings stops a routine
 * left over from an earlier one.
 */
#include "Main/View/InboxPopup/InboxPopupView.h"

#include <algorithm>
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
    // Needs the holder and the container, so it comes after both are found.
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
            // Requests name their type with a small first letter: a sample called "Energy" is
            // filed under "energy". The cast to unsigned char is needed because tolower is
            // undefined for negative values.
            std::string type = name;
            type[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(type[0])));
            templatesByType_[type] = Engine::Ref<Engine::GameObject>(&copy);
        }
        Engine::Destroy(child);
    }
    // Keeps the destroyed samples out of later walks over the holder's children.
    holder->DetachChildren();
}

// Empties the list for a new opening. Rows waiting for their deletion are parked in the container,
// unanswered rows are kept for reuse, and the others are destroyed. Kept rows left from an opening
// that was cut short stay in the list of kept rows and can serve this one too.
void InboxPopupView::ClearRows() {
    auto* holder = messagesHolder_.Get();
    auto* container = templatesContainer_.Get();
    if (!holder || !container) return;
    for (Engine::GameObject* parked : container->Children())
        if (auto* row = parked->GetComponent<MessageView>(); row && row->accepted() && !row->waitingForDeletion()) {
            // A template has no request; only parked rows that have their answer go.
            if (!row->request().id.empty()) Engine::Destroy(parked);
        }
    for (Engine::GameObject* child : holder->Children()) {
        auto* row = child->GetComponent<MessageView>();
        // Parked rather than destroyed, so the row is still there while its deletion is pending.
        // It isn't added to the kept rows, so no other request can take it over.
        if (row && row->waitingForDeletion()) {
            child->SetParent(container, false);
        } else if (row && !row->accepted()) {
            // Asleep until its next slot is in sight.
            child->SetActive(false);
            child->SetParent(container, false);
            keptRows_.emplace_back(child);
        } else {
            Engine::Destroy(child);
        }
    }
    holder->DetachChildren();
    slots_.clear();
    nextRow_ = 0;
}

// Matches by type alone, since the caller fills the row with its new request afterwards. The row
// leaves the kept list at once, so it can't end up in two slots.
Engine::GameObject* InboxPopupView::TakeKeptRow(const std::string& type) {
    for (auto it = keptRows_.begin(); it != keptRows_.end(); ++it) {
        Engine::GameObject* kept = it->Get();
        const auto* row = kept ? kept->GetComponent<MessageView>() : nullptr;
        if (!row || row->request().type != type) continue;
        keptRows_.erase(it);
        return kept;
    }
    return nullptr;
}

void InboxPopupView::DestroyKeptRows() {
    for (const auto& kept : keptRows_)
        if (auto* row = kept.Get()) Engine::Destroy(row);
    keptRows_.clear();
}

// Goes on from the first unfilled slot. Only new copies count against the limit; reused rows are
// free. An early return leaves the index on the slot that still lacks its row, and the kept rows
// untouched, so the next call resumes there.
void InboxPopupView::FillRows(int copies, bool inSightOnly) {
    auto* holder = messagesHolder_.Get();
    if (!holder) return;
    const Engine::GameObject* view = holder->Parent();
    const auto* scroll = view ? view->GetComponent<Engine::ScrollRect>() : nullptr;
    const auto* viewRect = view ? view->GetComponent<Engine::RectTransform>() : nullptr;
    // Before its first layout the viewport has no size yet: its own size stands in.
    const float sight = std::max(scroll ? scroll->ViewportSize().y : 0.0f, viewRect ? viewRect->sizeDelta.y : 0.0f);
    for (; nextRow_ < slots_.size(); ++nextRow_) {
        const Slot& slot = slots_[nextRow_];
        Engine::GameObject* row = TakeKeptRow(slot.request.type);
        if (row) {
            row->SetParent(holder, false);
        } else {
            if (!slot.rowTemplate) continue;
            // A row's slot below the sight (with a row's height to spare, as the culling
            // keeps) waits for the frames after.
            const auto* templateRect = slot.rowTemplate->GetComponent<Engine::RectTransform>();
            const float height = templateRect ? templateRect->sizeDelta.y : 0;
            // With a sight of 800 and rows 100 high, a slot at -850 is still filled and one at
            // -920 ends the call. The scroll position isn't counted, so this test holds for a list
            // standing at its top.
            if (copies <= 0 || (inSightOnly && -slot.y > sight + height)) return;
            --copies;
            row = &Engine::Instantiate(*slot.rowTemplate, holder);
        }
        // A row reused for the same request already has the right name and skips the renaming.
        if (std::string name = slot.request.type + "_" + slot.request.id; row->Name() != name) row->SetName(std::move(name));
        if (auto* rect = row->GetComponent<Engine::RectTransform>()) rect->anchoredPosition = {0, slot.y};
        if (auto* message = row->GetComponent<MessageView>()) message->InitializeFromRequest(slot.request);
    }
    // Every slot has its row: what no request took goes.
    DestroyKeptRows();
}

// Has to follow each filling, because new copies and reused rows both arrive asleep.
void InboxPopupView::RefreshRowsAwake() {
    auto* holder = messagesHolder_.Get();
    Engine::GameObject* view = holder ? holder->Parent() : nullptr;
    // Only the rows in sight wake (fifty waiting gifts cost the few that show); without the
    // list's culling every row shows.
    if (auto* culling = view ? view->GetComponent<::Tavorin::Tessaro::Shared::View::UI::ScrollRowCulling>() : nullptr)
        culling->Refresh();
    else if (holder)
        for (Engine::GameObject* row : holder->Children()) row->SetActive(true);
}

Engine::Routine InboxPopupView::FillRestCo() {
    const Engine::Ref<InboxPopupView> self(this);
    const unsigned opening = openings_;
    while (self && self->openings_ == opening && self->filling()) {
        co_await Engine::NextFrame{};
        // Checked again after the wait: during that frame the popup may have been destroyed, or
        // opened anew with other slots.
        if (!self || self->openings_ != opening) co_return;
        self->FillRows(ROWS_COPIED_PER_FRAME, false);
        self->RefreshRowsAwake();
    }
}

void InboxPopupView::Open() {
    PopupView::Open();
    // Raised before the slots are rebuilt, so an older filling routine gives up instead of working
    // on the new ones.
    ++openings_;
    const auto& requests = SocialNetwork::instance().requests();
    if (auto* empty = inboxEmpty_.Get()) empty->SetActive(requests.empty());
    if (auto* full = inboxFull_.Get()) full->SetActive(!requests.empty());
    ClearRows();
    auto* holder = messagesHolder_.Get();
    if (!holder) return;
    // Every row's place from its template's height, so the list has its whole length before
    // all its rows are there.
    float height = ROW_SPACING;
    for (const auto& request : requests) {
        const auto found = templatesByType_.find(request.type);
        if (found == templatesByType_.end() || !found->second) continue;
        // The slot starts at the height reached so far. With a spacing of 10 and rows 100 high,
        // the slots lie at -10 and -120 and the content ends up 230 high, with one spacing below
        // the last row. A request without a template was skipped above and leaves no gap.
        slots_.push_back({request, found->second, -height});
        const auto* rect = found->second->GetComponent<Engine::RectTransform>();
        height += (rect ? rect->sizeDelta.y : 0) + ROW_SPACING;
    }
    if (auto* rect = holder->GetComponent<Engine::RectTransform>()) rect->sizeDelta.y = height;
    Engine::GameObject* view = holder->Parent();
    if (auto* scroll = view ? view->GetComponent<Engine::ScrollRect>() : nullptr) {
        // Ends any leftover scrolling first, so it can't carry the list away from the top, where
        // the filling below expects it.
        scroll->StopMovement();
        scroll->SetContentPosition({0, 0});
    }
    // The limit equals the number of slots, so only the end of the sight can stop this call early.
    FillRows(static_cast<int>(slots_.size()), true);
    RefreshRowsAwake();
    if (filling()) StartRoutine(FillRestCo());
}

}  // namespace Tavorin::Tessaro::Main::View::InboxPopup
