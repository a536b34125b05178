// What the currencies panel looks like, pinned as picture goldens: the level-event set, and the
// energy counter counting down to its next unit and with infinite energy. (The default set with
// full energy is pinned on the main scene.) Half-size phone screen, English, fixed clock.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "Engine/Services/AppInfo.h"
#include "Main/View/CurrenciesPanel/PanelFixture.h"
#include "Main/View/PopupManager.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/Model/Events/ScriptedServerFunctions.h"
#include "Map/Model/MapModel.h"
#include "Shared/Model/Events/EventBase.h"
#include "Shared/View/CoroutineQueueComponent.h"
#include "Shared/View/SortingLayers.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Main::View::CurrenciesPanel {
namespace {

using Scenes::SceneBuilding;

// A popup whose only content is its choice of counters. While it is open, the panel test calls
// UpdateState() and expects the level-event counters instead of the default ones.
class LevelEventSetPopupView final : public PopupView {
public:
    LevelEventSetPopupView() {
        // Both setters get the address of the same list, so every counter in the level-event set
        // is also one that carries an add button.
        SetVisibleCurrencyViewTypes(&CurrenciesPanelView::LEVEL_EVENT_CURRENCY_VIEW_TYPES());
        SetCurrencyViewTypesWithAddButton(&CurrenciesPanelView::LEVEL_EVENT_CURRENCY_VIEW_TYPES());
    }
};

// Makes a level event that ends in two hours the current one, as a server answer would.
void MakeCurrentLevelEvent(const Engine::FakeClock& clock) {
    Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(40);
    // The scripted functions have to be installed before UpdateCurrentEvents(), because the
    // request it sends is then recorded in calls, where it can be answered by hand.
    const auto functions = Shared::Model::Events::ScriptedServerFunctions::Install();
    Shared::Model::Events::EventBase::UpdateCurrentEvents(true);
    const std::int64_t now = Engine::ToUnixMilliseconds(clock.UtcNow());
    // In milliseconds: 2 * 3600 * 1000 = 7,200,000, which the timer counter later shows as
    // "2:00:00".
    const std::int64_t ends = now + 2 * 3600 * 1000;
    functions->calls.at(0).answer.Respond({{"type", "Level"}, {"id", "spring"}, {"active", true}, {"startsAt", now},
                                           {"endsAt", ends}, {"joinEndsAt", ends}, {"resultsAt", ends},
                                           {"blocksUntil", ends}, {"maxGroupSize", 1}, {"levelEventType", "Spring"},
                                           {"giftType", "Spring"}});
    // The answer takes effect through the dispatcher, so the pending work has to run before the
    // current event is looked up.
    Engine::Services::Dispatcher().RunPending();
    ASSERT_NE(Shared::Model::Events::EventBase::currentLevelEvent(), nullptr);
}

class PanelPicturesTest : public PanelFixture {
protected:
    PanelPicturesTest() : PanelFixture(Engine::ScreenInfo{540, 960, 220}) {
        auto english = std::make_shared<Engine::AppInfo>();
        english->systemLanguage = "English";
        Engine::Services::SetApp(english);
    }
};

TEST_F(PanelPicturesTest, theLevelEventSetShowsBalloonsTheEventsTimeAndDiamonds) {
    MakeCurrentLevelEvent(*clock);
    // SetQuietly also resets the counters, so the picture does not catch one still animating
    // towards 2.
    SetQuietly(Currency::levelEventEnergy(), 2);
    Engine::GameObject& managerObject = Engine::GameObject::Create("PopupManager");
    SceneBuilding::AddCanvas(managerObject, Shared::View::SortingLayers::POPUPS, 0);
    managerObject.AddComponent<Shared::View::CoroutineQueueComponent>();
    SceneBuilding::AddPopup<LevelEventSetPopupView>(managerObject, "LevelEventSetPopup");
    auto& manager = managerObject.AddComponent<PopupManager>();
    app.RunFrames(1);
    manager.OpenPopup<LevelEventSetPopupView>();
    panel->UpdateState();
    // Only frames pass here and the fake clock stays put, so the event still has its full two
    // hours.
    app.AdvanceRealSeconds(1);
    EXPECT_EQ(View<LevelEventTimerView>().textCounterText()->text, "2:00:00");
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(app, "currencies/panel-level-event"));
}

TEST_F(PanelPicturesTest, theEnergyCounterCountsDownToItsNextUnit) {
    SetQuietly(Currency::energy(), 3);
    // Paying takes the energy from 3 to 2 at the clock's fixed moment, which is where the wait for
    // the next unit begins.
    Currency::energy().Pay(1, Currency::PayReason::EnergyOnFirstMove);
    ShowOnMap();
    // The clock and the frames move separately: 95 seconds off a 30:00 wait leave 28:25, and the
    // game second after it gives the counter frames in which to show that.
    clock->Advance(std::chrono::seconds(95));
    app.AdvanceGameSeconds(1);
    EXPECT_EQ(View<EnergyCurrencyView>().timeCounterText()->text, "28:25");
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(app, "currencies/energy-counting"));
}

TEST_F(PanelPicturesTest, infiniteEnergyShowsTheInfinitySignAndItsCountdown) {
    Currency::energy().AddInfiniteEnergy(std::chrono::minutes(45));
    ShowOnMap();
    app.AdvanceGameSeconds(1);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(app, "currencies/energy-infinite"));
}

}  // namespace
}  // namespace Tavorin::Tessaro::Main::View::CurrenciesPanel
