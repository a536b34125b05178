#pragma once
// The level-event energy counter: three units ("Energy1" to "Energy3"), each showing "Full" or
// "Empty". A refill of all three flies a full unit into each place in turn; any other change
// just redraws. Its button opens the energy-info popup while a level can be played, else the
// popup that sells a refill.
#include <array>

#include "Main/View/CurrenciesPanel/CurrencyView.h"

namespace Tavorin::Tessaro::Main::View::CurrenciesPanel {

class LevelEventEnergyCurrencyView final : public CurrencyView {
public:
    static constexpr int UNITS = 3;
    // UNIT 1 to UNITS, each FULL or EMPTY.
    struct Parts : CurrencyView::Parts {
        static constexpr const char* UNIT = "Energy";
        static constexpr const char* FULL = "Full";
        static constexpr const char* EMPTY = "Empty";
    };
    static constexpr float UPDATE_INTERVAL = 0.99f;
    static constexpr float GIVE_SUN_INTERVAL = 0.3f;
    static constexpr float GIVE_SUN_SECONDS = 1;
    static constexpr const char* PERIODIC_UPDATE = "PeriodicUpdate";
    static constexpr const char* ENERGY_INFO_POPUP = "LevelEventEnergyInfoPopupView";
    static constexpr const char* BUY_ENERGY_POPUP = "LevelEventBuyEnergyPopupView";

    int GetAnimationStartValue() override;
    void AnimateToChangedValue(int startValue, int endValue) override;
    // Throws std::out_of_range("Invalid value: <value>") outside 0 to 3.
    void SetValue(int value) override;

    int animationStartValue() const { return animationStartValue_; }
    Engine::GameObject* fullChild(int unit) const { return units_.at(unit - 1).full.Get(); }
    Engine::GameObject* emptyChild(int unit) const { return units_.at(unit - 1).empty.Get(); }

protected:
    bool showsNumber() const override { return false; }
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Unit {
        Engine::Ref<Engine::GameObject> object;
        Engine::Ref<Engine::GameObject> full;
        Engine::Ref<Engine::GameObject> empty;
    };

    Engine::Routine AnimateGiveSunsCo();
    Engine::Routine AnimateGiveSunCo(int unitIndex);
    static void OnButtonPressed();

    std::array<Unit, UNITS> units_;
    int animationStartValue_ = 0;
    Engine::Subscription click_;
};

}  // namespace Tavorin::Tessaro::Main::View::CurrenciesPanel
