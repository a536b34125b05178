#pragma once
// The coins counter of the currencies panel.
#include "Main/View/CurrenciesPanel/CurrencyView.h"

namespace Tavorin::Tessaro::Main::View::CurrenciesPanel {

class CoinsCurrencyView final : public CurrencyView {};

}  // namespace Tavorin::Tessaro::Main::View::CurrenciesPanel
