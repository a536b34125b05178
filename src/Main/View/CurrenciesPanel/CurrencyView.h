#pragma once
// One counter of the currencies panel. The counters are told apart by class: each popup names
// the classes of the counters it wants to see while it is topmost.
#include <typeindex>
#include <vector>

#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Main::View::CurrenciesPanel {

class CurrencyView : public Shared::View::BaseView {
public:
    // Forgets that the value rose while the counter was hidden, so the rise is not animated later.
    virtual void Reset() { valueChangedWhileDisabled_ = false; }

protected:
    bool valueChangedWhileDisabled_ = false;
};

using CurrencyViewTypes = std::vector<std::type_index>;

}  // namespace Tavorin::Tessaro::Main::View::CurrenciesPanel
