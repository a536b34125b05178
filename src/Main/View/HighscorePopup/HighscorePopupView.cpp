/*
 * Shows the ranking of the player's group in the orb event and lets the player's row climb past
 * the rivals overtaken since the last showing. Open sets the old rows aside, BuildRows takes them
 * back or copies new ones, PrepareClimb puts the rows at their old places and ClimbCo moves them
 * to the new ones. Between openings PrepareRows can copy missing rows ahead, a few per call. A row
 * is in use (rows_) or kept for later (keptRows_, keptPlayerRow_), and the rank last built,
 * previousRank, decides the next climb.
 */
#include "Main/View/HighscorePopup/HighscorePopupView.h"

#include <algorithm>
#include <typeinfo>

#include "Engine/Rendering/RectTransform.h"
#include "Engine/Time/Time.h"
#include "Engine/Tweens/Easing.h"
#include "Main/Model/Events/RankingClimb.h"
#include "Main/View/HighscorePopup/OrbEventClaim.h"
#include "Main/View/MainPopupOpeners.h"
#include "Main/View/MapRestFrames.h"
#include "Main/View/OrbEventCalculatingPopup/OrbEventCalculatingPopupView.h"
#include "Main/View/OrbEventIntroPopup/OrbEventIntroPopupView.h"
#include "Main/View/PopupManager.h"
#include "Main/View/ShareScreenshotPopup/ShareScreenshotPopupView.h"
#include "Shared/Model/DateTimeUtil.h"
#include "Shared/Model/Events/EventBase.h"
#include "Shared/Model/Events/EventGroupScore.h"
#include "Shared/Model/Events/EventMember.h"
#include "Shared/Model/Events/OrbEvent.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/NetworkUtil.h"
#include "Shared/View/UI/ScrollRowCulling.h"
#include "Shared/View/Utils/NativeShareUtil.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::HighscorePopup {

using ::Tavorin::Tessaro::Shared::Model::Events::EventBase;
using ::Tavorin::Tessaro::Shared::Model::Events::EventGroupScore;
using ::Tavorin::Tessaro::Shared::Model::Events::EventMember;
using ::Tavorin::Tessaro::Shared::Model::Events::OrbEvent;
using ::Tavorin::Tessaro::Shared::View::RequirePart;

namespace {

// Starts and cancels the same repeating call, so both places must use this one name.
const char* const PERIODIC_UPDATE = "PeriodicUpdate";

const Shared::Model::Log& log() {
    static const Shared::Model::Log instance = Shared::Model::Log::For<HighscorePopupView>();
    return instance;
}

Engine::RectTransform* RectOf(const Engine::GameObject* object) {
    return object ? object->GetComponent<Engine::RectTransform>() : nullptr;
}

// The row's top edge in the list, which hangs its rows from its top (0, then below).
float RowY(const HighscoreEntryView& row) {
    const auto* rect = RectOf(&row.GetGameObject());
    return rect ? rect->anchoredPosition.y : 0.0f;
}

void SetRowY(HighscoreEntryView& row, float y) {
    if (auto* rect = RectOf(&row.GetGameObject())) rect->anchoredPosition.y = y;
}

float Lerp(float from, float to, float t) { return from + (to - from) * t; }

// A row whose destruction has been requested may still be reachable through its reference; it
// counts as gone, or it would be taken into use again.
bool Live(const Engine::Ref<HighscoreEntryView>& row) {
    const auto* entry = row.Get();
    return entry && !entry->GetGameObject().IsDestroyRequested();
}

// The event and membership the ranking shows, or none when they do not belong together.
bool Matching(const std::shared_ptr<OrbEvent>& event, const EventMember* member) {
    return event && member && member->eventId == event->id();
}

}  // namespace

HighscorePopupView::HighscorePopupView() { SetVisibleCurrencyViewTypes(nullptr); }

// Null without a popup manager, or when the manager finds no such popup.
HighscorePopupView* HighscorePopupView::Find() {
    auto* popups = PopupManager::instance();
    return popups ? dynamic_cast<HighscorePopupView*>(popups->FindPopupView(typeid(HighscorePopupView))) : nullptr;
}

bool HighscorePopupView::HasGroupToShow() { return Matching(EventBase::currentOrbEvent(), EventMember::Find<OrbEvent>()); }

void HighscorePopupView::Awake() {
    PopupView::Awake();
    activeChild_ = RequirePart(*this, Parts::ACTIVE);
    timerText_ = RequirePart<Engine::TextLabel>(*this, {Parts::ACTIVE, Parts::TIMER, Parts::TEXT});
    inactiveChild_ = RequirePart(*this, Parts::INACTIVE);
    offlineChild_ = RequirePart(*this, Parts::OFFLINE);
    FindListParts();
    infoButton_ = RequirePart<Engine::Button>(*this, Parts::INFO);
    if (auto* button = infoButton_.Get()) infoClick_ = button->OnClick().Subscribe([this] { InfoPressed(); });
    photoButton_ = RequirePart<Engine::Button>(*this, Parts::PHOTO_BUTTON);
    if (auto* button = photoButton_.Get()) photoClick_ = button->OnClick().Subscribe([this] { PhotoPressed(); });
}

// Called by Awake and by PrepareRows, whichever comes first; the flag keeps the second call from
// searching again.
void HighscorePopupView::FindListParts() {
    if (listPartsFound_) return;
    listPartsFound_ = true;
    listContainer_ = RequirePart(*this, Parts::LIST_CONTAINER);
    scroll_ = RequirePart<Engine::ScrollRect>(*this, Parts::LIST_CONTAINER);
    if (auto* list = listContainer_.Get())
        culling_ = list->GetComponent<::Tavorin::Tessaro::Shared::View::UI::ScrollRowCulling>();
    content_ = RequirePart(*this, {Parts::LIST_CONTAINER, Parts::CONTENT});
    playerTemplate_ = RequirePart(*this, Parts::PLAYER_TEMPLATE);
    defaultTemplate_ = RequirePart(*this, Parts::DEFAULT_TEMPLATE);
    // Switched off so that the templates do not show as rows themselves and their copies start
    // asleep.
    for (auto* rowTemplate : {playerTemplate_.Get(), defaultTemplate_.Get()})
        if (rowTemplate) rowTemplate->SetActive(false);
}

void HighscorePopupView::OnEnable() {
    // The timer label does not wait for the first tick: BuildRows has already written it at the
    // opening.
    InvokeRepeating(PERIODIC_UPDATE, [this] { PeriodicUpdate(); }, UPDATE_INTERVAL, UPDATE_INTERVAL);
}

void HighscorePopupView::OnDisable() { CancelInvoke(PERIODIC_UPDATE); }

std::vector<HighscoreEntryView*> HighscorePopupView::passedHighscoreEntryViews() const {
    std::vector<HighscoreEntryView*> views;
    for (const auto& row : passed_)
        if (row) views.push_back(row.Get());
    return views;
}

std::vector<HighscoreEntryView*> HighscorePopupView::entryViews() const {
    std::vector<HighscoreEntryView*> views;
    for (const auto& row : rows_)
        if (row) views.push_back(row.Get());
    return views;
}

// Turns the rows of the last opening into the stock for the next one. Rivals B, C and D shown last
// time and E copied ahead become the stock B, C, D, E, so the first rival of the new ranking gets
// B's row, which often needs no change.
void HighscorePopupView::ClearRows() {
    // Each kept row stays as it is (asleep since the popup woke, see Open): the list's culling
    // decides once the rows are filled and the list stands where it opens.
    std::vector<Engine::Ref<HighscoreEntryView>> kept;
    for (const auto& row : rows_) {
        if (!Live(row)) continue;
        // The player's row comes from its own template and cannot serve a rival, so it is kept
        // apart. The comparison needs myEntry_, which is therefore reset only after the loop.
        if (row.Get() == myEntry_.Get())
            keptPlayerRow_ = row;
        else
            kept.push_back(row);
    }
    // The rows copied ahead were filled for the places after the last opening's rows.
    for (const auto& row : keptRows_)
        if (Live(row)) kept.push_back(row);
    keptRows_ = std::move(kept);
    nextKeptRow_ = 0;
    if (auto* rect = RectOf(content_.Get())) rect->sizeDelta.y = 0;
    rows_.clear();
    passed_.clear();
    passedSlotYs_.clear();
    myEntry_.Reset();
    climbing_ = false;
}

void HighscorePopupView::DestroyKeptRows() {
    // The rows before nextKeptRow_ have been handed to rows_ and are on show; only the rest may be
    // destroyed.
    for (std::size_t i = nextKeptRow_; i < keptRows_.size(); ++i)
        if (auto* entry = keptRows_[i].Get()) Engine::Destroy(&entry->GetGameObject());
    keptRows_.clear();
    nextKeptRow_ = 0;
    if (auto* entry = keptPlayerRow_.Get()) Engine::Destroy(&entry->GetGameObject());
    keptPlayerRow_.Reset();
}

// Gives the next row for the list, from the stock if there is one and else as a new copy, places
// it and adds it to rows_. Filling it is left to the caller. Null means that the template carries
// no HighscoreEntryView.
HighscoreEntryView* HighscorePopupView::AddRow(const Engine::GameObject& rowTemplate, bool mine, const std::string& userId,
                                               float y) {
    HighscoreEntryView* entry = nullptr;
    if (mine && keptPlayerRow_) {
        entry = keptPlayerRow_.Get();
        // Let go once taken: DestroyKeptRows would otherwise destroy the row that is now in use.
        keptPlayerRow_.Reset();
    } else if (!mine) {
        // In their old order, so the rows keep their places and most of them their state.
        while (!entry && nextKeptRow_ < keptRows_.size()) entry = keptRows_[nextKeptRow_++].Get();
    }
    if (entry) {
        // As a climb cut short (its popup switched off on the way) would leave it grown.
        entry->ResetHolder();
    } else {
        // Asleep until the list shows it: the copy of a hidden template starts hidden.
        entry = Engine::Instantiate(rowTemplate, content_.Get()).GetComponent<HighscoreEntryView>();
        if (!entry) return nullptr;
    }
    Engine::GameObject& row = entry->GetGameObject();
    row.SetName(userId);
    if (auto* rect = RectOf(&row)) rect->anchoredPosition = {0, y};
    rows_.emplace_back(entry);
    return entry;
}

void HighscorePopupView::Open() {
    // The rows the last opening left awake (where its list stood) would wake with the popup only
    // for the list's culling to put them to sleep where this opening's list stands; hidden, the
    // popup switches them off without waking anything, and the culling wakes what shows.
    if (!GetGameObject().ActiveInHierarchy())
        for (const auto& row : rows_)
            if (Live(row)) row->GetGameObject().SetActive(false);
    PopupView::Open();
    // Tells a climb still running from an earlier opening that its rows have been dealt out anew;
    // ClimbCo compares this number on each frame.
    ++openings_;
    ClearRows();
    // When it returns early, for lack of a matching event or a connection, no kept row has been
    // taken and the next step destroys them all.
    BuildRows();
    // Rows the group no longer needs; the list's culling would wake them otherwise.
    DestroyKeptRows();
    // The rows wake where the list opens, which the opening's climb sets (a refresh here, at
    // the list's top, would wake the leaders only to put them to sleep again).
    if (!myEntry_) RefreshRowsAwake();
}

void HighscorePopupView::PrepareRowsWhileMapRests() {
    auto* popups = PopupManager::instance();
    // One preparation at a time: two would count the same missing rows.
    if (!popups || preparing_.IsRunning()) return;
    const Engine::Ref<HighscorePopupView> self(this);
    // Run by the popup manager, because this popup may still be asleep. The reference ends the
    // work if the popup is destroyed meanwhile.
    preparing_ = popups->StartRoutine(MapRestFrames::EachUntilDoneCo(
        [self] { return self && self->PrepareRows(ROWS_PREPARED_PER_FRAME); }));
}

// Copies up to the given number of missing rows. True means that some are still missing and
// another call is worthwhile; false means that all are there or that none can be made now.
bool HighscorePopupView::PrepareRows(int copies) {
    if (isOpen() || isClosing()) return false;
    // The ranking may not have woken yet: a popup wakes at its first opening.
    FindListParts();
    if (!content_ || !playerTemplate_ || !defaultTemplate_) return false;
    const auto event = EventBase::currentOrbEvent();
    const EventMember* member = EventMember::Find<OrbEvent>();
    // BuildRows makes no rows without a group or a connection either, so nothing is copied ahead
    // for those cases.
    if (!Matching(event, member) || !member->groupId || !Shared::Model::NetworkUtil::online()) return false;
    // The rivals' rows there are, in the order the next opening takes them.
    std::size_t rivalRows = 0;
    for (const auto& row : rows_) rivalRows += Live(row) && row.Get() != myEntry_.Get() ? 1 : 0;
    for (const auto& row : keptRows_) rivalRows += Live(row) ? 1 : 0;
    bool playerRow = Live(myEntry_) || Live(keptPlayerRow_);
    const std::string me = EventGroupScore::PlayerUserId();
    std::size_t rival = 0;
    for (const auto& entry : EventGroupScore::FindAllByGroupIdRanked(*member->groupId, me)) {
        if (!entry.eventGroupScore) continue;
        const bool mine = entry.eventGroupScore->userId == me;
        // Only rivals advance the counter. In the ranking A, B, player, C, D with two rival rows
        // at hand and none for the player, A and B are passed over; with two copies allowed the
        // player and C get theirs, D makes the call return true, and the next call copies D alone.
        if (mine ? playerRow : rival++ < rivalRows) continue;
        if (copies <= 0) return true;
        --copies;
        auto* row = Engine::Instantiate(mine ? *playerTemplate_ : *defaultTemplate_, content_.Get())
                        .GetComponent<HighscoreEntryView>();
        if (!row) return false;
        // Filled now, so that the opening finds most labels already right and leaves them.
        row->InitializeByRankedEventGroupScore(entry);
        if (mine) {
            keptPlayerRow_ = Engine::Ref<HighscoreEntryView>(row);
            playerRow = true;
        } else {
            keptRows_.emplace_back(row);
        }
    }
    return false;
}

// Sets the popup's state from the event and lays out the rows from the top down. It expects the
// rows to have been cleared, as it only adds to rows_ and passed_.
void HighscorePopupView::BuildRows() {
    // By its type: asking each registered popup for its name spelt every class name out.
    if (auto* photo = photoButton_.Get()) {
        auto* popups = PopupManager::instance();
        // The button is offered only if the popup it leads to is there.
        photo->GetGameObject().SetActive(popups && popups->FindPopupView(typeid(ShareScreenshotPopup::ShareScreenshotPopupView)));
    }
    const auto event = EventBase::currentOrbEvent();
    const EventMember* member = EventMember::Find<OrbEvent>();
    if (!Matching(event, member)) {
        log().Error("Orb event data mismatch!");
        return;
    }
    const bool online = Shared::Model::NetworkUtil::online();
    if (auto* offline = offlineChild_.Get()) offline->SetActive(!online);
    if (auto* list = listContainer_.Get()) list->SetActive(online);
    if (auto* active = activeChild_.Get()) active->SetActive(event->running());
    if (auto* inactive = inactiveChild_.Get()) inactive->SetActive(!event->running());
    if (auto* label = timerText_.Get()) label->text = Shared::Model::DateTimeUtil::UntilString(event->endsAt);
    // Leaves rank_ and previousRank alone, so the next opening with a connection still climbs from
    // the rank last built.
    if (!online) return;

    rank_ = 0;
    const std::string me = EventGroupScore::PlayerUserId();
    const auto ranked = member->groupId ? EventGroupScore::FindAllByGroupIdRanked(*member->groupId, me)
                                        : std::vector<Shared::Model::Events::RankedEventGroupScore>{};
    log().Debug("Got " + std::to_string(ranked.size()) + " rankedEventGroupScores");
    // Has to come before previousRank is overwritten below, or there would be no earlier rank to
    // climb from.
    const auto climb = Model::Events::RankingClimb::Of(ranked, me, previousRank);
    float y = 0;
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        const auto& entry = ranked[i];
        // Skipped here and not filtered out beforehand, because the climb's indices count such
        // entries as well.
        if (!entry.eventGroupScore) continue;
        const bool mine = static_cast<int>(i) == climb.playerIndex;
        const Engine::GameObject* rowTemplate = mine ? playerTemplate_.Get() : defaultTemplate_.Get();
        if (!rowTemplate || !content_) break;
        HighscoreEntryView* row = AddRow(*rowTemplate, mine, entry.eventGroupScore->userId, y);
        if (!row) continue;
        row->InitializeByRankedEventGroupScore(entry);
        if (mine) myEntry_ = Engine::Ref<HighscoreEntryView>(row);
        if (std::find(climb.passedIndices.begin(), climb.passedIndices.end(), static_cast<int>(i)) !=
            climb.passedIndices.end())
            passed_.emplace_back(row);
        // Rows hang downwards: with heights of 100 they stand at 0, -100 and -200, and y ends at
        // -300, which makes the content 300 high.
        y -= row->height();
    }
    if (auto* rect = RectOf(content_.Get())) rect->sizeDelta.y = -y;
    rank_ = climb.rank;
    previousRank = rank_;
    if (auto* scroll = scroll_.Get()) {
        // Motion left over from the last opening would otherwise carry the list away from its top.
        scroll->StopMovement();
        scroll->SetContentPosition({0, 0});
    }
}

void HighscorePopupView::RefreshRowsAwake() {
    if (auto* culling = culling_.Get()) {
        culling->Refresh();
        return;
    }
    // Without culling nothing else would wake the rows, so all of them are switched on.
    for (const auto& row : rows_)
        if (row) row->GetGameObject().SetActive(true);
}

float HighscorePopupView::TrimScrollPosition(float y) const {
    const auto* scroll = scroll_.Get();
    if (!scroll) return 0;
    // Content 1000 high in a viewport of 600 can scroll from 0 to 400. Content that fits gives 0,
    // which also keeps the clamp's bounds in order.
    const float end = std::max(0.0f, scroll->ContentSize().y - scroll->ViewportSize().y);
    return std::clamp(y, 0.0f, end);
}

void HighscorePopupView::SetScroll(float y) {
    if (auto* scroll = scroll_.Get()) scroll->SetContentPosition({scroll->ContentPosition().x, TrimScrollPosition(y)});
}

float HighscorePopupView::GetScroll() const {
    const auto* scroll = scroll_.Get();
    return scroll ? scroll->ContentPosition().y : 0.0f;
}

// Leaves room for two rows of the player's height above the player's row: at -500 with height 100
// the list scrolls to 300, unless it ends before that.
float HighscorePopupView::PlayerRowScroll(float playerRowY) const {
    const auto* me = myEntry_.Get();
    return TrimScrollPosition(-2 * (me ? me->height() : 0.0f) - playerRowY);
}

// Puts the rows where they stood before the climb and scrolls to the player's old place. It runs
// after BuildRows, whose positions it takes as the final slots.
void HighscorePopupView::PrepareClimb() {
    auto* me = myEntry_.Get();
    if (!me) return;
    if (passed_.empty() || !passed_.front() || !passed_.back()) {
        // No climb: the player's own row is what the player looks for, so it opens in sight
        // rather than below the list's edge.
        SetScroll(PlayerRowScroll(RowY(*me)));
        RefreshRowsAwake();
        return;
    }
    const float height = me->height();
    // The way the player's row has to climb. With rows 100 high, the player now at -100 and the
    // passed rows at -200 and -300, it is 100 + (-100 + 300 - 100) = 200. The player thus starts
    // at -300 and the passed rows at -100 and -200.
    const float offset = passed_.front()->height() + (RowY(*me) - RowY(*passed_.back()) - height);
    log().Debug("Animating " + me->GetGameObject().Name() + " passed " + std::to_string(passed_.size()) + " others");
    mySlotY_ = RowY(*me);
    passedSlotYs_.clear();
    // The passed rows one slot up, where they stood with the player below them.
    for (const auto& row : passed_) {
        // A row that is gone still gets an entry, so that the slots match passed_ by index.
        passedSlotYs_.push_back(row ? RowY(*row) : 0.0f);
        if (row) SetRowY(*row, passedSlotYs_.back() + height);
    }
    playerStartOffset_ = -offset;
    SetRowY(*me, mySlotY_ + playerStartOffset_);
    // Drawn over the rows it passes.
    me->GetGameObject().SetAsLastSibling();
    climbing_ = true;
    // The same two rows of room as in PlayerRowScroll, but for the starting place: in the example
    // above 200 + 100 - 200 = 100.
    SetScroll(offset - mySlotY_ - 2 * height);
    RefreshRowsAwake();
}

Engine::Routine HighscorePopupView::AnimateOpenCo() {
    Engine::Ref<HighscorePopupView> self(this);
    // Comes before the popup's own animation, so the list shows the old order while the popup
    // appears.
    PrepareClimb();
    co_await PopupView::AnimateOpenCo();
    // The popup may have been destroyed during the wait, so the reference is tested before any
    // member is read.
    if (!self || !self->climbing_) co_return;
    co_await self->ClimbCo();
}

// Moves the list, the player's row and the passed rows together over CLIMB_SECONDS. The slots and
// offsets are copied first, as a new opening overwrites the members while this routine may still
// be waiting.
Engine::Routine HighscorePopupView::ClimbCo() {
    Engine::Ref<HighscorePopupView> self(this);
    Engine::Ref<HighscoreEntryView> me = myEntry_;
    if (!me) co_return;
    const float height = me->height();
    const float scrollFrom = GetScroll();
    const float scrollTo = PlayerRowScroll(mySlotY_);
    const float startOffset = playerStartOffset_;
    const float mySlot = mySlotY_;
    const std::vector<float> passedSlots = passedSlotYs_;
    Engine::GameObject* holder = me->holderChild();
    const Engine::Vector3 baseScale = holder ? holder->GetTransform().LocalScale() : Engine::Vector3::One();
    const double start = Engine::Time::GameTime();
    const unsigned opening = openings_;
    while (true) {
        // Tested after every wait. A climb from an earlier opening stops without restoring the
        // holder's scale; AddRow does that when it takes the row again.
        if (!self || !me || self->openings_ != opening) co_return;
        const float elapsed = static_cast<float>(Engine::Time::GameTime() - start);
        // Held at 1, so the last pass puts each row exactly on its slot however long the frame
        // took.
        const float t = std::min(1.0f, elapsed / CLIMB_SECONDS);
        const float move = Engine::Evaluate(Engine::Ease::InOutCubic, t);
        self->SetScroll(Lerp(scrollFrom, scrollTo, move));
        // Halfway through, the eased value is 0.5: a start offset of -200 leaves the row 100 below
        // its slot.
        SetRowY(*me, mySlot + Lerp(startOffset, 0, move));
        for (std::size_t i = 0; i < self->passed_.size() && i < passedSlots.size(); ++i)
            if (auto* row = self->passed_[i].Get()) SetRowY(*row, passedSlots[i] + Lerp(height, 0, move));
        // Grows to 1.2 in the first half and shrinks back in the second.
        const float half = CLIMB_SECONDS / 2;
        const float grow = elapsed < half ? Engine::Evaluate(Engine::Ease::OutCubic, elapsed / half)
                                          : 1 - Engine::Evaluate(Engine::Ease::InCubic, std::min(1.0f, (elapsed - half) / half));
        // The holder is fetched again on each frame, since it may have gone during the wait.
        if (auto* live = me->holderChild()) live->GetTransform().SetLocalScale(baseScale * Lerp(1, CLIMB_SCALE, grow));
        if (t >= 1) break;
        co_await Engine::NextFrame{};
    }
    if (auto* live = me->holderChild()) live->GetTransform().SetLocalScale(baseScale);
    self->climbing_ = false;
}

// Refreshes the countdown, and closes the ranking once its event no longer matches the membership
// or is waiting for results.
void HighscorePopupView::PeriodicUpdate() {
    const auto event = EventBase::currentOrbEvent();
    const bool matching = Matching(event, EventMember::Find<OrbEvent>());
    auto* popups = PopupManager::instance();
    if (!matching) {
        if (isOpen()) Close();
        return;
    }
    if (event->waitingForResults()) {
        // Only an open ranking hands over to the calculating popup, so a tick that finds it no
        // longer open does not open that popup again.
        if (!isOpen()) return;
        Close();
        if (popups) MainPopupOpeners().OpenPopup<OrbEventCalculatingPopup::OrbEventCalculatingPopupView>();
        return;
    }
    if (auto* label = timerText_.Get()) label->text = Shared::Model::DateTimeUtil::UntilString(event->endsAt);
}

void HighscorePopupView::ClosePressed() {
    PopupView::ClosePressed();
    ClaimCheck();
}

// Starts the claim only if the results are there, the membership belongs to this very event and
// the prize has not been claimed. The rank passed on is the one BuildRows last set, not one looked
// up now.
void HighscorePopupView::ClaimCheck() {
    const auto event = EventBase::currentOrbEvent();
    if (!event || !event->resultsAvailable()) return;
    const EventMember* member = EventMember::Find<OrbEvent>();
    if (!member) return;
    if (member->eventId != event->id()) {
        log().Error("eventMember.eventId != currentOrbEvent.id");
        return;
    }
    if (member->claimed) return;
    if (!OrbEventClaim::Start(event, rank_)) log().Debug("A claim is already on its way");
}

void HighscorePopupView::InfoPressed() {
    MainPopupOpeners().OpenPopup<OrbEventIntroPopup::OrbEventIntroPopupView>();
}

void HighscorePopupView::PhotoPressed() { StartRoutine(PhotoButtonPressedCo()); }

Engine::Routine HighscorePopupView::PhotoButtonPressedCo() {
    // The background has to be back, and the frame drawn with it, before the picture is taken.
    if (auto* popupManager = PopupManager::instance()) co_await popupManager->ReenableBackgroundCo();
    co_await Engine::WaitForEndOfFrame{};
    // The screenshot is an argument and so is taken before the share popup opens, which keeps that
    // popup out of the picture.
    MainPopupOpeners().OpenShareScreenshotPopup(Shared::View::Utils::NativeShareUtil::TakeScreenshot());
}

}  // namespace Tavorin::Tessaro::Main::View::HighscorePopup
