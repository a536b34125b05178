#include "Main/View/LevelEventOverPopup/LevelEventOverPopupView.h"

#include "Main/View/CurrenciesPanel/CurrenciesPanelView.h"
#include "Main/View/MainView.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::LevelEventOverPopup {

LevelEventOverPopupView::LevelEventOverPopupView() {
    SetVisibleCurrencyViewTypes(&CurrenciesPanel::CurrenciesPanelView::LEVEL_EVENT_CURRENCY_VIEW_TYPES());
}

void LevelEventOverPopupView::Awake() {
    PopupView::Awake();
    button_ = ::Tavorin::Tessaro::Shared::View::RequirePart<Engine::Button>(*this, {Parts::BUTTONS, Parts::BUTTON});
    if (auto* button = button_.Get()) buttonClick_ = button->OnClick().Subscribe([this] { ButtonPressed(); });
}

void LevelEventOverPopupView::ButtonPressed() {
    if (!ActOnce()) return;
    Close();
    if (auto* mainView = MainView::instance()) mainView->OpenMenuMap();
}

}  // namespace Tavorin::Tessaro::Main::View::LevelEventOverPopup
