#pragma once
// The coins counter of the currencies panel. Coins are not bought on their own, so it has no
// add button.
#include "Main/View/CurrenciesPanel/CurrencyView.h"

namespace Tavorin::Tessaro::Main::View::CurrenciesPanel {

class CoinsCurrencyView final : public CurrencyView {
public:
    bool hasButton() const override { return false; }
};

}  // namespace Tavorin::Tessaro::Main::View::CurrenciesPanel
