#pragma once
// The strip of counters at the top of the main scene. It follows the topmost popup, showing
// the counters that popup names.
#include "Main/View/CurrenciesPanel/CoinsCurrencyView.h"
#include "Main/View/CurrenciesPanel/DiamondsCurrencyView.h"
#include "Main/View/CurrenciesPanel/EnergyCurrencyView.h"
#include "Shared/View/SingletonBaseView.h"

namespace Tavorin::Tessaro::Main::View::CurrenciesPanel {

class CurrenciesPanelView final : public Shared::View::SingletonBaseView<CurrenciesPanelView> {
public:
    // Energy, coins and diamonds, in that order.
    static const CurrencyViewTypes& DEFAULT_CURRENCY_VIEW_TYPES() {
        static const CurrencyViewTypes types = {typeid(EnergyCurrencyView), typeid(CoinsCurrencyView),
                                                typeid(DiamondsCurrencyView)};
        return types;
    }
};

}  // namespace Tavorin::Tessaro::Main::View::CurrenciesPanel
