// The currencies panel by topmost popup: which counters show and which offer their add button,
// the panel with no popup on the map and in a level, and how counters are found by class.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <typeindex>

#include "Engine/Rendering/TextLabel.h"
#include "Main/View/CurrenciesPanel/PanelFixture.h"
#include "Main/View/PopupManager.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/View/CoroutineQueueComponent.h"
#include "Shared/View/SortingLayers.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Main::View::CurrenciesPanel {
namespace {

using Scenes::SceneBuilding;

// One popup per kind of row of the panel's table, each setting its two sets as those popups do.
class DefaultPopupView final : public PopupView {};
// Null for the visible set means no counter at all, so the panel hides. That is different from
// setting nothing, as DefaultPopupView does, which gives the default counters.
class NoCountersPopupView final : public PopupView {
public:
    NoCountersPopupView() { SetVisibleCurrencyViewTypes(nullptr); }
};
// Leaves the visible set alone and passes null for the buttons: the default counters stay, each
// without its add button.
class NoAddButtonsPopupView final : public PopupView {
public:
    NoAddButtonsPopupView() { SetCurrencyViewTypesWithAddButton(nullptr); }
};
// Names its one counter in a set and takes the buttons away, so the diamonds show without a way to
// add more.
class DiamondsOnlyPopupView final : public PopupView {
public:
    DiamondsOnlyPopupView() {
        const CurrencyViewTypes diamonds{typeid(DiamondsCurrencyView)};
        SetVisibleCurrencyViewTypes(&diamonds);
        SetCurrencyViewTypesWithAddButton(nullptr);
    }
};
// Uses the level-event set for both calls, so each counter it shows may also offer its button.
class LevelEventPopupView final : public PopupView {
public:
    LevelEventPopupView() {
        SetVisibleCurrencyViewTypes(&CurrenciesPanelView::LEVEL_EVENT_CURRENCY_VIEW_TYPES());
        SetCurrencyViewTypesWithAddButton(&CurrenciesPanelView::LEVEL_EVENT_CURRENCY_VIEW_TYPES());
    }
};
// The two sets differ here: the whole level-event set is visible, but the button set holds
// diamonds alone. It proves that the panel treats the two sets separately.
class LevelEventBuyPopupView final : public PopupView {
public:
    LevelEventBuyPopupView() {
        const CurrencyViewTypes diamonds{typeid(DiamondsCurrencyView)};
        SetVisibleCurrencyViewTypes(&CurrenciesPanelView::LEVEL_EVENT_CURRENCY_VIEW_TYPES());
        SetCurrencyViewTypesWithAddButton(&diamonds);
    }
};

// Stands for the popup of that name, so a press on the level-event energy can open it.
class LevelEventEnergyInfoPopupView final : public PopupView {};

// What one counter offers: absent (inactive), shown without its button, shown with it.
enum class Shows { Hidden, NoButton, Button };

// One row of the table: how to bring a popup to the top and what the panel must then show. The
// open function may open several popups; the last one is the topmost. The counters matter only
// when the panel is visible.
struct TopmostCase {
    std::string name;
    std::function<PopupView&(PopupManager&)> open;
    bool panelVisible;
    std::map<std::string, Shows> counters;  // by object name; every other counter is hidden
};
// GoogleTest finds this by the type's namespace and prints the case by its name; without it a
// failure would show the bytes of the struct.
void PrintTo(const TopmostCase& c, std::ostream* os) { *os << c.name; }

// Turns a popup class into a value for the case table. The table is made before a fixture exists,
// so the popup cannot be opened there; the function gets the manager later, when the test runs.
template <typename T>
std::function<PopupView&(PopupManager&)> Opens() {
    // The return type has to be written out: a deduced one would drop the reference and try to
    // return a copy of the popup.
    return [](PopupManager& manager) -> PopupView& { return manager.OpenPopup<T>(); };
}

// The panel with a popup manager holding one popup of each kind.
class PanelWithPopupsFixture : public PanelFixture {
protected:
    // Adds the popups to the panel scene that the base fixture has made. The popups come before
    // the manager component, and one frame runs before a test starts. A popup class used in a case
    // below must be added here as well.
    PanelWithPopupsFixture() {
        Engine::GameObject& managerObject = Engine::GameObject::Create("PopupManager");
        SceneBuilding::AddCanvas(managerObject, Shared::View::SortingLayers::POPUPS, 0);
        managerObject.AddComponent<Shared::View::CoroutineQueueComponent>();
        SceneBuilding::AddPopup<DefaultPopupView>(managerObject, "DefaultPopup");
        SceneBuilding::AddPopup<NoCountersPopupView>(managerObject, "NoCountersPopup");
        SceneBuilding::AddPopup<NoAddButtonsPopupView>(managerObject, "NoAddButtonsPopup");
        SceneBuilding::AddPopup<DiamondsOnlyPopupView>(managerObject, "DiamondsOnlyPopup");
        SceneBuilding::AddPopup<LevelEventPopupView>(managerObject, "LevelEventPopup");
        SceneBuilding::AddPopup<LevelEventBuyPopupView>(managerObject, "LevelEventBuyPopup");
        SceneBuilding::AddPopup<LevelEventEnergyInfoPopupView>(managerObject, "LevelEventEnergyInfoPopup");
        manager = &managerObject.AddComponent<PopupManager>();
        app.RunFrames(1);
    }
    PopupManager* manager = nullptr;
};

// The panel fixture brings the scene and the test base, the second base brings GetParam; TEST_P
// needs both.
class CurrenciesPanelTopmostTest : public PanelWithPopupsFixture, public ::testing::WithParamInterface<TopmostCase> {};

TEST_P(CurrenciesPanelTopmostTest, thePanelShowsTheCountersOfTheTopmostPopupWithTheAddButtonsItAllows) {
    GetParam().open(*manager);
    // Called by hand so the panel takes up the new topmost popup now, not at some later update.
    panel->UpdateState();
    // Real time: the backdrop's capture stops the game clock for a frame.
    app.AdvanceRealSeconds(0.6f);
    // The panel's own answer and its object's state are compared separately because they part
    // during a fade: the panel already counts as hidden while its object is still active.
    EXPECT_EQ(panel->visible(), GetParam().panelVisible);
    EXPECT_EQ(panel->GetGameObject().ActiveSelf(), GetParam().panelVisible);
    if (!GetParam().panelVisible) return;
    // The loop below walks this map, so a counter name in a case must be spelled as it is here; a
    // name that does not occur here would not be looked up.
    const std::map<std::string, CurrencyView*> counters = {
        {"EnergyCurrency", &View<EnergyCurrencyView>()},
        {"CoinsCurrency", &View<CoinsCurrencyView>()},
        {"DiamondsCurrency", &View<DiamondsCurrencyView>()},
        {"LevelEventEnergyCurrency", &View<LevelEventEnergyCurrencyView>()},
        {"LevelEventTimer", &View<LevelEventTimerView>()},
    };
    for (const auto& [name, view] : counters) {
        // A counter the case leaves out must be hidden, so each case also proves that no extra
        // counter appears.
        const auto wanted = GetParam().counters.count(name) ? GetParam().counters.at(name) : Shows::Hidden;
        SCOPED_TRACE(name);
        EXPECT_EQ(view->GetGameObject().ActiveSelf(), wanted != Shows::Hidden);
        // A hidden counter's button does not matter. For a view without a button the values
        // NoButton and Button come to the same: it is just shown.
        if (wanted == Shows::Hidden || !view->hasButton()) continue;
        const bool offered = wanted == Shows::Button;
        EXPECT_EQ(view->hideButton, !offered);
        // Some counters have no add button child or no button component, so each is checked where
        // it exists.
        if (view->addButtonChild()) {
            EXPECT_EQ(view->addButtonChild()->ActiveSelf(), offered);
        }
        if (view->button()) {
            // The button component is switched off while the counter stays active, so the number
            // remains visible but a press has no effect.
            EXPECT_EQ(view->button()->Enabled(), offered);
        }
    }
}

// Coins have no add button even for a popup that sets nothing; energy and diamonds offer theirs.
const std::map<std::string, Shows> kDefaultSet = {
    {"EnergyCurrency", Shows::Button}, {"CoinsCurrency", Shows::NoButton}, {"DiamondsCurrency", Shows::Button}};

INSTANTIATE_TEST_SUITE_P(
    Popups, CurrenciesPanelTopmostTest,
    ::testing::Values(
        TopmostCase{"a popup that sets nothing", Opens<DefaultPopupView>(), true, kDefaultSet},
        TopmostCase{"a popup that hides the panel", Opens<NoCountersPopupView>(), false, {}},
        TopmostCase{"a popup without add buttons",
                    Opens<NoAddButtonsPopupView>(),
                    true,
                    {{"EnergyCurrency", Shows::NoButton}, {"CoinsCurrency", Shows::NoButton}, {"DiamondsCurrency", Shows::NoButton}}},
        TopmostCase{"the shop shows only diamonds without add button", Opens<DiamondsOnlyPopupView>(), true,
                    {{"DiamondsCurrency", Shows::NoButton}}},
        TopmostCase{"a level event popup shows its set",
                    Opens<LevelEventPopupView>(),
                    true,
                    {{"LevelEventEnergyCurrency", Shows::Button}, {"DiamondsCurrency", Shows::Button}, {"LevelEventTimer", Shows::Button}}},
        TopmostCase{"the level event buy popup offers only diamonds",
                    Opens<LevelEventBuyPopupView>(),
                    true,
                    {{"LevelEventEnergyCurrency", Shows::NoButton}, {"DiamondsCurrency", Shows::Button}, {"LevelEventTimer", Shows::NoButton}}},
        TopmostCase{"the popup on top decides",
                    [](PopupManager& manager) -> PopupView& {
                        // The popup below asks for a hidden panel, the one above for diamonds. If
                        // the lower popup had a say, the panel would hide and the case would fail.
                        manager.OpenPopup<NoCountersPopupView>();
                        return manager.OpenPopup<DiamondsOnlyPopupView>();
                    },
                    true,
                    {{"DiamondsCurrency", Shows::NoButton}}}),
    TestSupport::NameFrom<&TopmostCase::name>{});

// These tests take no parameter, so they use the plain popup fixture and not the one for the case
// table.
class CurrenciesPanelPressTest : public PanelWithPopupsFixture {};

// The three presses cover three outcomes: a popup the manager does not have gives a warning, one
// that is not built yet gives an information line, and a registered one opens. None of them may
// log an error or an exception.
TEST_F(CurrenciesPanelPressTest, aPressOpensTheRegisteredPopupAndOnlyLogsOneThatIsNotBuiltYet) {
    // The presses are bound when the counters start, which is when they are first shown.
    ShowOnMap();
    // The map does not show this counter, so it is switched on by hand; the frame after it lets
    // the counter start and bind its press.
    View<LevelEventEnergyCurrencyView>().GetGameObject().SetActive(true);
    app.RunFrames(1);
    LogLines log;
    View<DiamondsCurrencyView>().button()->Click();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "ShopPopupView is not registered"));
    View<EnergyCurrencyView>().button()->Click();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "BuyEnergyPopupView is not built yet"));
    // Checked before the third press, which does open a popup and would hide a wrong opening by
    // the first two.
    EXPECT_FALSE(manager->hasOpenPopups());
    // With energy left the level-event counter offers the energy information.
    View<LevelEventEnergyCurrencyView>().button()->Click();
    EXPECT_TRUE(manager->IsPopupOpen<LevelEventEnergyInfoPopupView>());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error) + log.Count(Engine::LogLevel::Exception), 0);
}

class CurrenciesPanelViewTest : public PanelFixture {};

// Goes through the three states in order: hidden before the first update, shown on the map, hidden
// again in a level.
TEST_F(CurrenciesPanelViewTest, withNoPopupThePanelShowsOnTheMapAndHidesInALevel) {
    EXPECT_FALSE(panel->visible());
    EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
    ShowOnMap();
    EXPECT_TRUE(panel->visible());
    EXPECT_TRUE(View<EnergyCurrencyView>().GetGameObject().ActiveSelf());
    // The timer belongs to the level-event set, so the map must not show it even though the panel
    // is visible.
    EXPECT_FALSE(View<LevelEventTimerView>().GetGameObject().ActiveSelf());
    mainView->state = MainView::State::Level;
    // Writing the state changes nothing by itself; the panel reads it in UpdateState.
    panel->UpdateState();
    EXPECT_FALSE(panel->visible());
    // It fades out over 0.3 s, on the main view, and is switched off after.
    app.AdvanceGameSeconds(0.1f);
    // 0.1 s into a fade of 0.3 s the object is still active although the panel already answers
    // hidden. After 0.4 s in all it is off.
    EXPECT_TRUE(panel->GetGameObject().ActiveSelf());
    app.AdvanceGameSeconds(0.3f);
    EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
}

// The prefix of the object's name chooses both the currency and the icon: CoinsCurrency keeps
// CoinsIcon and switches the icons of the others off.
TEST_F(CurrenciesPanelViewTest, aCounterTakesTheCurrencyItsNameGivesAndKeepsOnlyItsOwnIcon) {
    auto& coins = View<CoinsCurrencyView>();
    EXPECT_EQ(coins.currency(), &Currency::coins());
    EXPECT_EQ(coins.iconGameObject(), coins.GetGameObject().FindChild("CoinsIcon"));
    EXPECT_TRUE(coins.GetGameObject().FindChild("CoinsIcon")->ActiveSelf());
    EXPECT_FALSE(coins.GetGameObject().FindChild("EnergyIcon")->ActiveSelf());
    EXPECT_FALSE(coins.GetGameObject().FindChild("DiamondsIcon")->ActiveSelf());
    EXPECT_EQ(View<LevelEventEnergyCurrencyView>().currency(), &Currency::levelEventEnergy());
    // A timer counts no currency, so code that goes over the counters has to expect null here.
    EXPECT_EQ(View<LevelEventTimerView>().currency(), nullptr);
}

TEST_F(CurrenciesPanelViewTest, aCounterWithoutButtonLosesItsAddButtonAndButton) {
    Engine::GameObject& counter = Engine::GameObject::Create("CoinsCurrency");
    // The object stays inactive until its children and its button are in place, so the view does
    // not wake before it has its parts.
    counter.SetActive(false);
    Engine::GameObject::Create(CurrencyView::Parts::ADD_BUTTON, &counter);
    Engine::GameObject::Create(CurrencyView::Parts::TEXT_COUNTER, &counter).AddComponent<Engine::TextLabel>();
    counter.AddComponent<Engine::Button>();
    auto& view = counter.AddComponent<CoinsCurrencyView>();
    counter.SetActive(true);
    EXPECT_EQ(view.button(), nullptr);
    // The component remains on the object but is switched off; the view no longer hands it out.
    EXPECT_FALSE(counter.GetComponent<Engine::Button>()->Enabled());
    // The button is off at once, while the removal of the add button child is looked at after a
    // frame has passed.
    app.RunFrames(1);
    EXPECT_EQ(counter.FindChild("AddButton"), nullptr);
}

// The view's class would fit diamonds, but the object's name decides, and it names no currency.
TEST_F(CurrenciesPanelViewTest, aCounterNamedForNoCurrencyFailsToWake) {
    TestSupport::ExpectedErrorLog expectedErrors;
    LogLines log;
    Engine::GameObject::Create("GoldCurrency").AddComponent<DiamondsCurrencyView>();
    // The exception does not leave AddComponent; it arrives in the log with the object's name,
    // which tells a maintainer which scene object to correct.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Exception, "GoldCurrency"));
}

// The fixture's panel already has a coins counter. Counters are found by class, so a second one
// would make the lookup ambiguous, and registering must throw instead of picking one.
TEST_F(CurrenciesPanelViewTest, twoCountersOfOneClassAreBrokenSceneData) {
    Engine::GameObject& second = Engine::GameObject::Create("CoinsCurrency", &panel->GetGameObject());
    second.AddComponent<CoinsCurrencyView>();
    EXPECT_THROW(panel->RegisterCurrencyViews(), std::logic_error);
}

TEST_F(CurrenciesPanelViewTest, aMissingCounterIsNamedByItsFullClass) {
    Engine::GameObject& lone = Engine::GameObject::Create("LonePanel");
    // Inactive, so that the panel does not wake without its scene and the lookup is the one thing
    // under test.
    lone.SetActive(false);
    auto& empty = lone.AddComponent<CurrenciesPanelView>();
    // Written as try and catch because the message is compared too; FAIL covers the case that
    // nothing is thrown.
    try {
        empty.GetCurrencyView<CoinsCurrencyView>();
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "CurrencyView Tavorin::Tessaro::Main::View::CurrenciesPanel::CoinsCurrencyView not found");
    }
}

}  // namespace
}  // namespace Tavorin::Tessaro::Main::View::CurrenciesPanel
