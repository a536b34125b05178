#pragma once
// The currencies panel of the main scene: a canvas above the popups below the main view's
// object, with the counters hanging from the safe area's top edge. The default set (energy,
// coins, diamonds) and the level-event set (level-event energy, the event's time, diamonds)
// share three places; the panel shows one set at a time.
#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Scenes {

class CurrenciesPanelBuilder {
public:
    // Above every popup, below the loading cover.
    static constexpr int PANEL_ORDER = 20000;
    static constexpr const char* INCREASE_SOUND = "Audio/CoinChime";

    // Adds "CurrenciesPanel" below `mainView` and returns it.
    static Engine::GameObject& Build(Engine::GameObject& mainView);

private:
    enum class Place { Left, Middle, Right };
    static Engine::GameObject& AddAtPlace(Engine::GameObject& parent, const char* name, Place place);
    static Engine::GameObject& AddPlate(Engine::GameObject& parent, const char* name, Place place);
    static void AddCounterParts(Engine::GameObject& counter, bool addButton);
    static void BuildEnergy(Engine::GameObject& parent);
    static void BuildCoins(Engine::GameObject& parent);
    static void BuildDiamonds(Engine::GameObject& parent);
    static void BuildLevelEventEnergy(Engine::GameObject& parent);
    static void BuildLevelEventTimer(Engine::GameObject& parent);
};

}  // namespace Tavorin::Tessaro::Scenes
