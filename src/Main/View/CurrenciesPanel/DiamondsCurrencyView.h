#pragma once
// The diamonds counter of the currencies panel.
#include "Main/View/CurrenciesPanel/CurrencyView.h"

namespace Tavorin::Tessaro::Main::View::CurrenciesPanel {

class DiamondsCurrencyView final : public CurrencyView {};

}  // namespace Tavorin::Tessaro::Main::View::CurrenciesPanel
