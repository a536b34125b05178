/*
 * Sets up the shared end popup by passing true to its base and making the level event's currencies
 * visible, with no add-button list set here.
 */
#include "Main/View/LevelEventOverPopup/LevelEventOverPopupView.h"

#include "Main/View/CurrenciesPanel/CurrenciesPanelView.h"

namespace Tavorin::Tessaro::Main::View::LevelEventOverPopup {

LevelEventOverPopupView::LevelEventOverPopupView() : LevelEventEndPopupView(true) {
    SetVisibleCurrencyViewTypes(&CurrenciesPanel::CurrenciesPanelView::LEVEL_EVENT_CURRENCY_VIEW_TYPES());
}

}  // namespace Tavorin::Tessaro::Main::View::LevelEventOverPopup
