#pragma once
// The energy counter of the currencies panel.
#include "Main/View/CurrenciesPanel/CurrencyView.h"

namespace Tavorin::Tessaro::Main::View::CurrenciesPanel {

class EnergyCurrencyView final : public CurrencyView {};

}  // namespace Tavorin::Tessaro::Main::View::CurrenciesPanel
