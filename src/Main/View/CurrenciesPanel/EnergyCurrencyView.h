#pragma once
// The energy counter of the currencies panel. Besides the number it shows "Full", the time
// until the next unit, or the time left of infinite energy, and it drives the recharge while it
// is shown. Its button offers more energy.
#include "Main/View/CurrenciesPanel/CurrencyView.h"

namespace Tavorin::Tessaro::Main::View::CurrenciesPanel {

class EnergyCurrencyView final : public CurrencyView {
public:
    static constexpr float UPDATE_INTERVAL = 0.99f;
    static constexpr const char* UPDATE_ENERGY_COUNTERS = "UpdateEnergyCounters";
    // The time to the next energy in TIME_COUNTER; INFINITE, while energy is unlimited, holds
    // its INFINITE_COUNTER and the ENERGY_ICON.
    struct Parts : CurrencyView::Parts {
        static constexpr const char* TIME_COUNTER = "TimeCounter";
        static constexpr const char* INFINITE = "Infinite";
        static constexpr const char* INFINITE_COUNTER = "InfiniteCounter";
        static constexpr const char* ENERGY_ICON = "EnergyIcon";
    };

    void OnChanged(::Tavorin::Tessaro::Shared::Model::Currencies::Currency& changed) override;
    void SetValue(int value) override;
    // Unlimited energy leaves nothing to buy: the counter's button is off and its "+" hidden,
    // so no "+" is shown that a press would not answer.
    bool offersMore() const override;

    // The recharge step, then the labels: the number, "Full" or the time to the next unit, or
    // the infinite countdown with the button off and the "+" hidden.
    void UpdateEnergyCounters();
    // Flies one copy of the infinity's energy icon into the counter, leaving the number alone.
    Engine::Routine AnimateInfiniteEnergyIconCo();

    Engine::TextLabel* timeCounterText() const { return timeCounterText_.Get(); }
    Engine::GameObject* infiniteChild() const { return infiniteChild_.Get(); }
    Engine::TextLabel* infiniteCounterText() const { return infiniteCounterText_.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool hasInfiniteEnergy() const;

    Engine::Ref<Engine::TextLabel> timeCounterText_;
    Engine::Ref<Engine::GameObject> infiniteChild_;
    Engine::Ref<Engine::TextLabel> infiniteCounterText_;
    Engine::Ref<Engine::GameObject> infiniteEnergyIconChild_;
    Engine::Subscription click_;
};

}  // namespace Tavorin::Tessaro::Main::View::CurrenciesPanel
