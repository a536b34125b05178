#pragma once
// The strip of counters at the top of the main scene. It follows the topmost popup, showing
// the counters that popup names and offering the add buttons it allows; with no popup it
// shows energy, coins and diamonds on the map and hides in a level.
#include <map>
#include <set>
#include <stdexcept>
#include <typeindex>

#include "Engine/Core/TypeName.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Main/View/CurrenciesPanel/CoinsCurrencyView.h"
#include "Main/View/CurrenciesPanel/DiamondsCurrencyView.h"
#include "Main/View/CurrenciesPanel/EnergyCurrencyView.h"
#include "Main/View/CurrenciesPanel/LevelEventEnergyCurrencyView.h"
#include "Main/View/CurrenciesPanel/LevelEventTimerView.h"
#include "Shared/View/SingletonBaseView.h"

namespace Tavorin::Tessaro::Main::View::CurrenciesPanel {

class CurrenciesPanelView final : public ::Tavorin::Tessaro::Shared::View::SingletonBaseView<CurrenciesPanelView> {
public:
    static constexpr float FADE_SECONDS = 0.3f;

    // Energy, coins and diamonds, in that order.
    static const CurrencyViewTypes& DEFAULT_CURRENCY_VIEW_TYPES() {
        static const CurrencyViewTypes types = {typeid(EnergyCurrencyView), typeid(CoinsCurrencyView),
                                                typeid(DiamondsCurrencyView)};
        return types;
    }
    // Level-event energy, diamonds and the level event's time left.
    static const CurrencyViewTypes& LEVEL_EVENT_CURRENCY_VIEW_TYPES() {
        static const CurrencyViewTypes types = {typeid(LevelEventEnergyCurrencyView), typeid(DiamondsCurrencyView),
                                                typeid(LevelEventTimerView)};
        return types;
    }

    // Whether the panel is meant to be shown (it may still be fading).
    bool visible() const { return visible_; }

    // Follows the topmost popup, or the main view's state when none is open.
    void UpdateState();
    void HideImmediately();

    // Throws std::invalid_argument("CurrencyView <full class name> not found").
    template <typename T>
    T& GetCurrencyView() const {
        const auto found = currencyViewsByType_.find(typeid(T));
        if (found == currencyViewsByType_.end() || !found->second)
            throw std::invalid_argument("CurrencyView " + Engine::FullTypeName<T>() + " not found");
        return static_cast<T&>(*found->second);
    }
    // Every counter among the panel's children by class; a second counter of one class is broken
    // scene data (std::logic_error).
    void RegisterCurrencyViews();

protected:
    void Awake() override;
    void Start() override;

private:
    void ApplyCounters(const std::set<std::type_index>& visibleTypes, const std::set<std::type_index>& addButtonTypes);
    static Engine::Routine AnimateVisibleCo(Engine::Ref<CurrenciesPanelView> panel);

    std::map<std::type_index, Engine::Ref<CurrencyView>> currencyViewsByType_;
    bool visible_ = true;
    Engine::RoutineHandle animateVisibleCo_;
};

}  // namespace Tavorin::Tessaro::Main::View::CurrenciesPanel
