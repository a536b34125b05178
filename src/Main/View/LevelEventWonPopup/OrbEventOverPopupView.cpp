/*
 * Sets up the end screen of a competition: the constructor alone fixes the base's mode and narrows
 * the currency counters shown.
 */
#include "Main/View/LevelEventWonPopup/OrbEventOverPopupView.h"

#include "Main/View/CurrenciesPanel/CurrenciesPanelView.h"

namespace Tavorin::Tessaro::Main::View::LevelEventWonPopup {

OrbEventOverPopupView::OrbEventOverPopupView() : LevelEventEndPopupView(true) {
    SetVisibleCurrencyViewTypes(&CurrenciesPanel::CurrenciesPanelView::LEVEL_EVENT_CURRENCY_VIEW_TYPES());
}

}  // namespace Tavorin::Tessaro::Main::View::LevelEventWonPopup
