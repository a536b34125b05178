/*
 * Shows a level of the event before it is played, with a progress bar that moves between openings.
 * Open writes the texts and gift markers and puts the bar at its earlier width; OpenFinished then
 * tweens it to the width for the current level. previousBarWidth carries the width from one
 * opening to the next, and barTween_ is cancelled on Open and on disable so that two writers never
 * compete for the bar. PlayPressed asks for the event anew, because it can end while the popup is
 * open.
 */
#include "Main/View/LevelEventPlayPopup/LevelEventPlayPopupView.h"

#include <algorithm>
#include <string>

#include "Engine/Rendering/RectTransform.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelEventMap.h"
#include "Main/View/CurrenciesPanel/CurrenciesPanelView.h"
#include "Main/View/LevelEventOverPopup/LevelEventOverPopupView.h"
#include "Main/View/LevelEventMapPopup/LevelEventMapPopupView.h"
#include "Main/View/MainPopupOpeners.h"
#include "Main/View/PopupManager.h"
#include "Shared/Model/Events/EventBase.h"
#include "Shared/Model/Events/LevelEvent.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::LevelEventPlayPopup {

using Game::Model::Levels::LevelEventMap;
using ::Tavorin::Tessaro::Shared::View::RequirePart;

LevelEventPlayPopupView::LevelEventPlayPopupView() {
    using CurrenciesPanel::CurrenciesPanelView;
    SetVisibleCurrencyViewTypes(&CurrenciesPanelView::LEVEL_EVENT_CURRENCY_VIEW_TYPES());
    SetCurrencyViewTypesWithAddButton(&CurrenciesPanelView::LEVEL_EVENT_CURRENCY_VIEW_TYPES());
}

void LevelEventPlayPopupView::Awake() {
    PlayPopupViewBase::Awake();
    gifts_.clear();
    auto* holder = RequirePart(*this, Parts::CONTENT_HOLDER);
    auto* progress = holder ? RequirePart(*this, *holder, Parts::PROGRESS_BAR) : nullptr;
    if (!progress) return;
    bar_ = RequirePart(*this, *progress, {Parts::MASK, Parts::BAR});
    for (int i = 1; i <= GIFT_COUNT; ++i) {
        auto* gift = RequirePart(*this, *progress, Parts::GIFT_PREFIX + std::to_string(i));
        if (gift) {
            // The results are not kept: Open looks both markers up again with FindChild.
            RequirePart(*this, *gift, Parts::AVAILABLE);
            RequirePart(*this, *gift, Parts::CLAIMED);
        }
        // A missing gift is added as an empty ref too, which keeps gift i at index i - 1.
        gifts_.emplace_back(gift);
    }
}

void LevelEventPlayPopupView::OnDisable() {
    // The tween's callback writes to the bar through this popup, so it is stopped before the base
    // class handles the disable.
    barTween_.Cancel();
    PlayPopupViewBase::OnDisable();
}

int LevelEventPlayPopupView::BarWidthFor(int currentLevel) {
    // Before the event's map was reset (0) the bar still shows its first step, and it never
    // runs past its end.
    const int c = std::clamp(currentLevel, 1, LevelEventMap::LEVEL_COUNT + 1);
    // Multiplying before the integer division keeps the steps even to within one unit: level 1
    // gives 100, level 2 gives 112 + 100 = 212, level 4 gives 337 + 100 = 437, and 9 gives the
    // full 1000.
    return (c - 1) * 900 / LevelEventMap::LEVEL_COUNT + 100;
}

float LevelEventPlayPopupView::GetBarWidth() {
    return static_cast<float>(BarWidthFor(LevelEventMap::instance().currentLevelNumberUncapped()));
}

float LevelEventPlayPopupView::barWidth() const {
    const auto* rect = bar_ ? bar_->GetComponent<Engine::RectTransform>() : nullptr;
    return rect ? rect->sizeDelta.x : 0.0f;
}

Engine::GameObject* LevelEventPlayPopupView::shownGiftMarker(int index) const {
    // The index counts from 1. The range is tested before the element is read, so index 0, or a
    // popup whose Awake found no progress bar, gives null.
    if (index < 1 || index > static_cast<int>(gifts_.size()) || !gifts_[index - 1]) return nullptr;
    for (auto* child : gifts_[index - 1]->Children())
        if (child->ActiveSelf()) return child;
    return nullptr;
}

void LevelEventPlayPopupView::SetBarWidth(float width) {
    if (auto* rect = bar_ ? bar_->GetComponent<Engine::RectTransform>() : nullptr) rect->sizeDelta.x = width;
}

void LevelEventPlayPopupView::Open() {
    PlayPopupViewBase::Open();
    // A tween left from an earlier opening would overwrite the width set at the end of this
    // method.
    barTween_.Cancel();
    if (const auto* current = level())
        if (auto* title = titleText())
            title->text = std::to_string(current->number) + "/" + std::to_string(LevelEventMap::LEVEL_COUNT);
    using ::Tavorin::Tessaro::Shared::Model::Localizations::L10n;
    if (auto* label = playText()) label->text = L10n::GetString(retry ? "Retry" : "Play");
    const auto& eventMap = LevelEventMap::instance();
    for (int i = 1; i <= static_cast<int>(gifts_.size()); ++i) {
        auto* gift = gifts_[i - 1].Get();
        if (!gift) continue;
        const bool claimed = eventMap.GiftClaimed(i);
        if (auto* available = gift->FindChild(Parts::AVAILABLE)) available->SetActive(!claimed);
        if (auto* shown = gift->FindChild(Parts::CLAIMED)) shown->SetActive(claimed);
    }
    // On the first opening the bar starts at its target, so OpenFinished finds no difference and
    // nothing grows.
    if (previousBarWidth < 0) previousBarWidth = GetBarWidth();
    SetBarWidth(previousBarWidth);
}

void LevelEventPlayPopupView::OpenFinished() {
    PlayPopupViewBase::OpenFinished();
    const float from = previousBarWidth;
    const float to = GetBarWidth();
    // Stored before the tween runs, so if it is cut short the next opening still starts from the
    // full target width.
    previousBarWidth = to;
    // Widths from GetBarWidth are whole numbers held as floats, so comparing them exactly is
    // enough to skip a tween with no distance.
    if (from == to) return;
    barTween_ = Engine::Tween::Value(GetGameObject(), from, to, BAR_GROW_SECONDS, [this](float width) {
                    SetBarWidth(width);
                }).SetEase(Engine::Ease::InOutCubic);
}

void LevelEventPlayPopupView::PlayPressed() {
    const auto event = ::Tavorin::Tessaro::Shared::Model::Events::EventBase::currentLevelEvent();
    if (event && !event->ended()) {
        PlayPopupViewBase::PlayPressed();
        return;
    }
    // The event ended while the popup was open: its end shows instead of a level.
    if (!ActOnce()) return;
    // Close is used rather than ClosePressed, which would also open the event's map when it is not
    // open.
    Close();
    MainPopupOpeners().OpenPopup<LevelEventOverPopup::LevelEventOverPopupView>();
}

void LevelEventPlayPopupView::ClosePressed() {
    if (!isOpen() || isClosing()) return;
    // Calls PopupView's version directly, past PlayPopupViewBase, and then opens the event's map
    // unless it is already open underneath.
    PopupView::ClosePressed();
    auto* popups = PopupManager::instance();
    using LevelEventMapPopup::LevelEventMapPopupView;
    if (popups && !popups->IsPopupOpen<LevelEventMapPopupView>()) MainPopupOpeners().OpenPopup<LevelEventMapPopupView>();
}

}  // namespace Tavorin::Tessaro::Main::View::LevelEventPlayPopup
