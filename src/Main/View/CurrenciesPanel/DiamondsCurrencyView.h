#pragma once
// The diamonds counter of the currencies panel; its button leads to the shop.
#include "Main/View/CurrenciesPanel/CurrencyView.h"

namespace Tavorin::Tessaro::Main::View::CurrenciesPanel {

class DiamondsCurrencyView final : public CurrencyView {
protected:
    void Start() override;

private:
    Engine::Subscription click_;
};

}  // namespace Tavorin::Tessaro::Main::View::CurrenciesPanel
