/*
 * Draws the balloon count as a row of full and empty slots. Awake finds the slots once, and each
 * Open reads the count and switches them, so a change while the popup is open shows only at the
 * next opening.
 */
#include "Main/View/LevelEventEnergyInfoPopup/LevelEventEnergyInfoPopupView.h"

#include <string>

#include "Main/View/CurrenciesPanel/CurrenciesPanelView.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/Currencies/LevelEventEnergyCurrency.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::LevelEventEnergyInfoPopup {

LevelEventEnergyInfoPopupView::LevelEventEnergyInfoPopupView() {
    SetVisibleCurrencyViewTypes(&CurrenciesPanel::CurrenciesPanelView::LEVEL_EVENT_CURRENCY_VIEW_TYPES());
}

void LevelEventEnergyInfoPopupView::Awake() {
    PopupView::Awake();
    using ::Tavorin::Tessaro::Shared::View::RequirePart;
    slots_.clear();
    auto* info = RequirePart(*this, Parts::ENERGY_INFO);
    if (!info) return;
    for (int i = 1; i <= SLOT_COUNT; ++i) {
        auto* slot = RequirePart(*this, *info, Parts::ENERGY_PREFIX + std::to_string(i));
        if (slot) {
            // The results are not kept; Open and slotFull find these two again by name.
            RequirePart(*this, *slot, Parts::FULL);
            RequirePart(*this, *slot, Parts::EMPTY);
        }
        // A missing slot is stored as an empty reference, so that slot number i stays at index i -
        // 1.
        slots_.emplace_back(slot);
    }
}

void LevelEventEnergyInfoPopupView::Open() {
    PopupView::Open();
    const int balloons = ::Tavorin::Tessaro::Shared::Model::Currencies::Currency::levelEventEnergy().value();
    for (int i = 1; i <= static_cast<int>(slots_.size()); ++i) {
        auto* slot = slots_[i - 1].Get();
        if (!slot) continue;
        // With 2 balloons, slots 1 and 2 show full and slot 3 shows empty; a count above 3 fills
        // them all.
        if (auto* full = slot->FindChild(Parts::FULL)) full->SetActive(balloons >= i);
        if (auto* empty = slot->FindChild(Parts::EMPTY)) empty->SetActive(balloons < i);
    }
}

bool LevelEventEnergyInfoPopupView::slotFull(int index) const {
    // Numbers outside the list, such as 0 or 4, and slots that were not found count as not full.
    if (index < 1 || index > static_cast<int>(slots_.size()) || !slots_[index - 1]) return false;
    const auto* full = slots_[index - 1]->FindChild(Parts::FULL);
    return full && full->ActiveSelf();
}

}  // namespace Tavorin::Tessaro::Main::View::LevelEventEnergyInfoPopup
