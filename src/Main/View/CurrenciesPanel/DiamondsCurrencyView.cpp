/*
 * Opens the shop popup when the counter's button is pressed; a counter without a button subscribes
 * to nothing in Start.
 */
#include "Main/View/CurrenciesPanel/DiamondsCurrencyView.h"

#include "Main/View/MainView.h"

namespace Tavorin::Tessaro::Main::View::CurrenciesPanel {

void DiamondsCurrencyView::Start() {
    if (!button()) return;
    click_ = button()->OnClick().Subscribe([] {
        if (auto* mainView = MainView::instance()) mainView->OpenShopPopup();
    });
}

}  // namespace Tavorin::Tessaro::Main::View::CurrenciesPanel
