// The level event's intro played by touches through the game's scenes over the in-process
// fake event server: the map entry opens it for a new event with full balloons, it closes once
// and lets the map show the event's button, its button goes on to the event's map, and opened
// again later it fills nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Main/View/LevelEventIntroPopup/LevelEventIntroPopupView.h"
#include "Main/View/LevelEventMapPopup/LevelEventMapPopupView.h"
#include "Map/Model/MapModel.h"
#include "Scenes/EventPopupsFlow.h"
#include "Scenes/StartPopupSteps.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/Currencies/LevelEventEnergyCurrency.h"
#include "Shared/Model/DateTimeUtil.h"
#include "Shared/Model/Events/EventBase.h"
#include "Shared/Model/Events/EventLocal.h"
#include "Shared/Model/Events/LevelEvent.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Main::View::PopupView;
using Main::View::LevelEventIntroPopup::LevelEventIntroPopupView;
using Main::View::LevelEventMapPopup::LevelEventMapPopupView;
using Shared::Model::Currencies::Currency;
using Shared::Model::Events::EventBase;
using Shared::Model::Events::EventLocal;

constexpr TestSupport::PictureTolerance kPopupTolerance{.channel = 4, .pixels = 200};
constexpr const char* LEVEL_EVENT_BUTTON = "MapView/CanvasUI/LevelEventButton";

// The competition's intro was seen: the level event's is the one to come.
class LevelEventIntroFlow : public Testing::EventPopupsFlow {
public:
    // Naming only "Orb" as seen leaves the level event's intro to open at the map entry. The
    // lambda is handed to the base class, and the start is tapped once the base is built, so a
    // flow that has been constructed is already on its way to the map.
    LevelEventIntroFlow()
        : EventPopupsFlow({"Orb"}, [] {
              auto& map = Map::Model::MapModel::instance();
              map.SetCurrentLevelNumberUncapped(40);
              map.SetPreviousLevelNumberUncapped(40);
              // Emptied so that the later comparison with maxValue() proves a refill; balloons
              // that were full from the start would pass it without one.
              Currency::levelEventEnergy().SetValue(0);
          }) {
        // A constructor cannot hold a GoogleTest ASSERT, which returns from the function, so a
        // failed tap is recorded here and the test body runs on.
        EXPECT_TRUE(Testing::TapStartPlay(game->app));
    }
    bool EventButtonShown() const { return FeatureButtonShown(LEVEL_EVENT_BUTTON); }
};

struct IntroCase {
    const char* name;
    bool pressButton;  // else the close button
};
// GoogleTest finds this overload by argument lookup and names the case in its output instead of
// dumping the struct's bytes.
void PrintTo(const IntroCase& c, std::ostream* os) { *os << c.name; }

class LevelEventIntroTest : public ::testing::TestWithParam<IntroCase> {};

TEST_P(LevelEventIntroTest, aNewEventsIntroFillsTheBalloonsOnceAndLetsTheMapShowItsButton) {
    const IntroCase& c = GetParam();
    LevelEventIntroFlow flow;
    auto& intro = flow.game->popups()->GetPopupView<LevelEventIntroPopupView>();
    ASSERT_TRUE(flow.RunUntilTakesTaps(intro)) << "the map entry opens the intro of a new level event";
    const auto event = EventBase::currentLevelEvent();
    ASSERT_NE(event, nullptr);
    auto& balloons = Currency::levelEventEnergy();
    EXPECT_EQ(balloons.value(), balloons.maxValue()) << "a new event starts with full balloons";
    EXPECT_EQ(intro.timerText()->text, Shared::Model::DateTimeUtil::UntilString(event->endsAt));
    // Both cases look the same up to the tap, so one picture, taken in the close case, covers
    // them.
    if (!c.pressButton) {
        flow.game->app.RunFrames(2);
        EXPECT_TRUE(TestSupport::FrameMatchesGolden(flow.game->app, "popups/level-event-intro", kPopupTolerance));
    }

    flow.Tap(c.pressButton ? intro.button() : intro.closeButtonButton());
    ASSERT_TRUE(flow.RunUntilClosed(intro));
    // The seen mark is looked up by the event's id, so it belongs to this event and not to intros
    // in general.
    EXPECT_TRUE(EventLocal::FindOrInitializeByEventId(event->id()).introShown);
    auto& eventMap = flow.game->popups()->GetPopupView<LevelEventMapPopupView>();
    if (c.pressButton) {
        EXPECT_TRUE(flow.RunUntilTakesTaps(eventMap)) << "the button goes on to the event's map";
    } else {
        EXPECT_FALSE(flow.game->popups()->IsPopupOpen(eventMap));
        // The button may appear some frames after the popup has closed, so it is polled for up to
        // 120 frames rather than checked at once.
        EXPECT_TRUE(flow.game->app.RunUntil([&] { return flow.EventButtonShown(); }, 120));
    }
    // Comparing with an empty list, rather than asking for empty(), prints the logged lines when
    // the check fails.
    EXPECT_EQ(flow.game->ErrorLines(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Buttons, LevelEventIntroTest,
                         ::testing::Values(IntroCase{"closed", false}, IntroCase{"button", true}),
                         TestSupport::NameFrom<&IntroCase::name>{});

TEST(LevelEventIntroAgainTest, theIntroOpenedAgainAfterItWasSeenFillsNoBalloons) {
    LevelEventIntroFlow flow;
    auto& intro = flow.game->popups()->GetPopupView<LevelEventIntroPopupView>();
    ASSERT_TRUE(flow.RunUntilTakesTaps(intro));
    flow.Tap(intro.closeButtonButton());
    ASSERT_TRUE(flow.RunUntilClosed(intro));
    ASSERT_TRUE(flow.game->RunUntilMapTakesTaps());

    auto& balloons = Currency::levelEventEnergy();
    // The first showing has filled the balloons, so they are emptied again before the second. The
    // popup is then opened directly through the main view, because the map entry is already over;
    // a second refill would show as maxValue() instead of 0.
    balloons.SetValue(0);
    flow.game->mainView()->OpenPopup<LevelEventIntroPopupView>();
    ASSERT_TRUE(flow.RunUntilTakesTaps(intro));
    EXPECT_EQ(balloons.value(), 0) << "no free refill beside the one paid for";
}

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
