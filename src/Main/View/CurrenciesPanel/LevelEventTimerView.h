#pragma once
// The time left of the current level event, in the level-event set of the currencies panel.
// It has no currency of its own.
#include "Main/View/CurrenciesPanel/CurrencyView.h"

namespace Tavorin::Tessaro::Main::View::CurrenciesPanel {

class LevelEventTimerView final : public CurrencyView {
public:
    static constexpr float UPDATE_INTERVAL = 0.99f;
    static constexpr const char* UPDATE_VALUE = "UpdateValue";

    // The event's end as a countdown, or nothing without a current level event.
    void UpdateValue() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Tavorin::Tessaro::Main::View::CurrenciesPanel
