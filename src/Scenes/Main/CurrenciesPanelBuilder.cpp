#include "Scenes/Main/CurrenciesPanelBuilder.h"

#include <string>
#include <utility>

#include "Engine/Rendering/SafeArea.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Main/View/CurrenciesPanel/CurrenciesPanelView.h"
#include "Main/View/MainView.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/View/SortingLayers.h"

namespace Tavorin::Tessaro::Scenes {

using Engine::GameObject;
using Engine::Image;
using Engine::Vector2;
namespace Panel = Main::View::CurrenciesPanel;

namespace {

// The side places hang from their own end of the top edge, so a narrow screen keeps them
// whole; on the 1080 units of the reference width all three are 345 apart.
constexpr float kSideInset = 195;
constexpr float kTop = -90;
constexpr Vector2 kPlateSize{280, 88};
constexpr unsigned kNumberColour = 0xFFFFFF;

Engine::TextLabel& AddText(GameObject& parent, const char* name, Vector2 position, Vector2 size, float fontSize) {
    auto& label = SceneBuilding::AddLabel(SceneBuilding::AddUi(parent, name, position, size), "", fontSize,
                                          SceneBuilding::Hex(kNumberColour), true);
    label.wrap = false;
    return label;
}

GameObject& AddPicture(GameObject& parent, const char* name, const char* sprite, Vector2 position, Vector2 size) {
    GameObject& object = SceneBuilding::AddUi(parent, name, position, size);
    auto& image = SceneBuilding::AddImage(object, sprite);
    image.preserveAspect = true;
    image.raycastTarget = false;
    return object;
}

// The small plate under a counter for a countdown: the plate and its text on one object (the
// image draws first), so showing or hiding the label takes the plate along.
Engine::TextLabel& AddTimeLabel(GameObject& parent, const char* name) {
    GameObject& plate = SceneBuilding::AddUi(parent, name, {10, -62}, {180, 48});
    SceneBuilding::AddImage(plate, "UI/TimerPlate", Image::Type::Sliced).raycastTarget = false;
    auto& label = SceneBuilding::AddLabel(plate, "", 30, SceneBuilding::Hex(kNumberColour), true);
    label.wrap = false;
    return label;
}

template <typename T>
T& AddView(GameObject& counter, GameObject& spawnTarget) {
    auto& view = counter.AddComponent<T>();
    view.spawnTarget = &spawnTarget;
    view.valueIncreaseSound = {CurrenciesPanelBuilder::INCREASE_SOUND};
    return view;
}

}  // namespace

GameObject& CurrenciesPanelBuilder::Build(GameObject& mainView) {
    GameObject& panel = GameObject::Create(Main::View::MainView::Parts::CURRENCIES_PANEL, &mainView);
    SceneBuilding::AddCanvas(panel, Shared::View::SortingLayers::POPUPS, PANEL_ORDER);
    // Its own touch receiver: the "+" buttons take taps over an open popup, as they draw over it.
    panel.AddComponent<Engine::GraphicRaycaster>().sortOrder = SceneBuilding::CURRENCIES_PANEL_TOUCH_ORDER;
    GameObject& safeArea = SceneBuilding::AddStretchedUi(panel, "SafeArea");
    safeArea.AddComponent<Engine::SafeArea>();
    // Every counter hangs from the safe area's top edge.
    GameObject& top = SceneBuilding::AddUi(safeArea, "Top", {0, 0}, {0, 0});
    auto& rect = *top.GetComponent<Engine::RectTransform>();
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    BuildEnergy(top);
    BuildCoins(top);
    BuildDiamonds(top);
    BuildLevelEventEnergy(top);
    BuildLevelEventTimer(top);
    panel.AddComponent<Panel::CurrenciesPanelView>();
    return panel;
}

GameObject& CurrenciesPanelBuilder::AddAtPlace(GameObject& parent, const char* name, Place place) {
    const float anchorX = place == Place::Left ? 0.0f : place == Place::Right ? 1.0f : 0.5f;
    const float x = place == Place::Left ? kSideInset : place == Place::Right ? -kSideInset : 0.0f;
    GameObject& counter = SceneBuilding::AddUi(parent, name, {x, kTop}, kPlateSize);
    auto& rect = *counter.GetComponent<Engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = {anchorX, 0.5f};
    return counter;
}

GameObject& CurrenciesPanelBuilder::AddPlate(GameObject& parent, const char* name, Place place) {
    GameObject& counter = AddAtPlace(parent, name, place);
    SceneBuilding::AddImage(counter, "UI/CounterPlate", Image::Type::Sliced);
    return counter;
}

// The parts every currency counter has: the three currency icons at its left (the counter
// keeps its own), the number and the "+" button at its right.
void CurrenciesPanelBuilder::AddCounterParts(GameObject& counter, bool addButton) {
    for (const auto& [name, sprite] :
         {std::pair{"EnergyIcon", "Pictures/Energy"}, std::pair{"CoinsIcon", "Pictures/Coin"},
          std::pair{"DiamondsIcon", "Pictures/Diamond"}})
        AddPicture(counter, name, sprite, {-118, 4}, {104, 104});
    AddText(counter, Panel::CurrencyView::Parts::TEXT_COUNTER, {6, 0}, {160, 80}, 48);
    if (addButton) {
        GameObject& add = SceneBuilding::AddUi(counter, Panel::CurrencyView::Parts::ADD_BUTTON, {128, 0}, {72, 72});
        SceneBuilding::AddImage(add, "UI/ButtonPlus");
        counter.AddComponent<Engine::Button>();
    }
}

void CurrenciesPanelBuilder::BuildEnergy(GameObject& parent) {
    GameObject& counter = AddPlate(parent, "EnergyCurrency", Place::Left);
    AddCounterParts(counter, true);
    using EnergyParts = Panel::EnergyCurrencyView::Parts;
    AddTimeLabel(counter, EnergyParts::TIME_COUNTER);
    // Endless energy leaves nothing to buy, which its infinity sign says better than a grey counter.
    counter.GetComponent<Engine::Button>()->SetDisabledColor(Engine::Button::NO_TINT);
    // Infinite energy: the infinity sign where the number stands, and its countdown below.
    GameObject& infinite = SceneBuilding::AddStretchedUi(counter, EnergyParts::INFINITE);
    AddPicture(infinite, EnergyParts::ENERGY_ICON, "Pictures/Infinity", {8, 0}, {110, 76});
    AddTimeLabel(infinite, EnergyParts::INFINITE_COUNTER);
    AddView<Panel::EnergyCurrencyView>(counter, *counter.FindChild("EnergyIcon"));
}

void CurrenciesPanelBuilder::BuildCoins(GameObject& parent) {
    GameObject& counter = AddPlate(parent, "CoinsCurrency", Place::Middle);
    AddCounterParts(counter, false);
    AddView<Panel::CoinsCurrencyView>(counter, *counter.FindChild("CoinsIcon"));
}

void CurrenciesPanelBuilder::BuildDiamonds(GameObject& parent) {
    GameObject& counter = AddPlate(parent, "DiamondsCurrency", Place::Right);
    AddCounterParts(counter, true);
    AddView<Panel::DiamondsCurrencyView>(counter, *counter.FindChild("DiamondsIcon"));
}

void CurrenciesPanelBuilder::BuildLevelEventEnergy(GameObject& parent) {
    GameObject& counter = AddPlate(parent, "LevelEventEnergyCurrency", Place::Left);
    GameObject& icon = AddPicture(counter, "LevelEventEnergyIcon", "Pictures/Balloon", {-118, 4}, {104, 104});
    for (int i = 1; i <= Panel::LevelEventEnergyCurrencyView::UNITS; ++i) {
        using UnitParts = Panel::LevelEventEnergyCurrencyView::Parts;
        GameObject& unit =
            SceneBuilding::AddUi(counter, UnitParts::UNIT + std::to_string(i), {-52.0f + 58 * (i - 1), 0}, {56, 68});
        AddPicture(unit, UnitParts::FULL, "Pictures/Balloon", {0, 0}, {56, 68});
        AddPicture(unit, UnitParts::EMPTY, "Pictures/BalloonEmpty", {0, 0}, {56, 68});
    }
    GameObject& add = SceneBuilding::AddUi(counter, Panel::CurrencyView::Parts::ADD_BUTTON, {128, 0}, {72, 72});
    SceneBuilding::AddImage(add, "UI/ButtonPlus");
    counter.AddComponent<Engine::Button>();
    AddView<Panel::LevelEventEnergyCurrencyView>(counter, icon);
}

void CurrenciesPanelBuilder::BuildLevelEventTimer(GameObject& parent) {
    GameObject& counter = AddAtPlace(parent, "LevelEventTimer", Place::Middle);
    SceneBuilding::AddImage(counter, "UI/TimerPlate", Image::Type::Sliced);
    GameObject& clock = AddPicture(counter, "ClockIcon", "Pictures/ExtraTime", {-118, 2}, {84, 84});
    AddText(counter, Panel::CurrencyView::Parts::TEXT_COUNTER, {24, 0}, {220, 80}, 44);
    AddView<Panel::LevelEventTimerView>(counter, clock);
}

}  // namespace Tavorin::Tessaro::Scenes
