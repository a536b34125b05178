// The competition's popups played by touches through the game's scenes over the in-process
// fake event server: the intro the map entry opens for a new competition (closed with or
// without a public profile, or left through its Play), the wait for the results that gives way
// to the ranking, the notice of a failed claim, and the competition's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Main/View/ClaimFailedPopup/ClaimFailedPopupView.h"
#include "Main/View/HighscorePopup/HighscorePopupView.h"
#include "Main/View/LevelEventWonPopup/OrbEventOverPopupView.h"
#include "Main/View/OrbEventCalculatingPopup/OrbEventCalculatingPopupView.h"
#include "Main/View/OrbEventIntroPopup/OrbEventIntroPopupView.h"
#include "Main/View/PlayPopup/PlayPopupView.h"
#include "Scenes/EventPopupsFlow.h"
#include "Scenes/MapEntrySteps.h"
#include "Scenes/StartPopupSteps.h"
#include "Shared/Model/Database/PublicProfile.h"
#include "Shared/Model/Database/ServerFunctions.h"
#include "Shared/Model/DateTimeUtil.h"
#include "Shared/Model/Events/EventBase.h"
#include "Shared/Model/Events/EventLocal.h"
#include "Shared/Model/Events/FakeEventServer.h"
#include "Shared/Model/Events/OrbEvent.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/ExpectedErrorLog.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Main::View::PopupView;
using Main::View::ClaimFailedPopup::ClaimFailedPopupView;
using Main::View::HighscorePopup::HighscorePopupView;
using Main::View::LevelEventWonPopup::OrbEventOverPopupView;
using Main::View::OrbEventCalculatingPopup::OrbEventCalculatingPopupView;
using Main::View::OrbEventIntroPopup::OrbEventIntroPopupView;
using Shared::Model::Database::PublicProfile;
using Shared::Model::Events::EventBase;
using Shared::Model::Events::EventLocal;
using Shared::Model::Events::FakeEventServer;

constexpr TestSupport::PictureTolerance kPopupTolerance{.channel = 4, .pixels = 200};
// High enough for a competition to run; the tests that enter the map at level 8 rely on there
// being none. It is also the level that the intro's Play must lead to.
constexpr int EVENT_LEVEL = 40;
constexpr const char* ORB_BUTTON = "MapView/CanvasUI/OrbEventButton";

// The level event's intro was seen: the competition's is the one to come.
class OrbEventFlow : public Testing::EventPopupsFlow {
public:
    OrbEventFlow() : EventPopupsFlow({"Level"}) {}
    bool OrbButtonShown() const { return FeatureButtonShown(ORB_BUTTON); }
};

// --- the intro -----------------------------------------------------------------------------

struct IntroCase {
    const char* name;
    const char* profileName;  // null: no public profile (no cloud user yet)
    bool pressPlay;           // else the close button
};
void PrintTo(const IntroCase& c, std::ostream* os) { *os << c.name; }

class OrbEventIntroTest : public ::testing::TestWithParam<IntroCase> {};

TEST_P(OrbEventIntroTest, aNewCompetitionsIntroClosesOnceAndLetsTheMapShowItsButton) {
    const IntroCase& c = GetParam();
    // Both level numbers and the profile are set before the flow is built, because the flow brings
    // up the game, which then starts with them in place.
    Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(EVENT_LEVEL);
    Map::Model::MapModel::instance().SetPreviousLevelNumberUncapped(EVENT_LEVEL);
    // Without a name no profile is made the player's own, which is the state the log check further
    // down expects for the two cases without a profile.
    if (c.profileName) {
        auto& me = PublicProfile::FindOrInitialize("player");
        me.SetName(c.profileName);
        PublicProfile::SetMe(&me);
    }
    OrbEventFlow flow;
    ASSERT_TRUE(Testing::TapStartPlay(flow.game->app));
    auto& intro = flow.Popup<OrbEventIntroPopupView>();
    ASSERT_TRUE(flow.RunUntilTakesTaps(intro)) << "the map entry opens the intro of a new competition";
    const auto event = EventBase::currentOrbEvent();
    ASSERT_NE(event, nullptr);
    // The expected text is worked out from the event's own end, so the test holds whatever end the
    // fake server gives the competition.
    EXPECT_EQ(intro.timerText()->text, Shared::Model::DateTimeUtil::UntilString(event->endsAt));
    EXPECT_FALSE(flow.OrbButtonShown()) << "not before the intro was seen";
    // Of the three cases just closedWithoutProfile meets this, so the picture is compared once.
    if (!c.profileName && !c.pressPlay) {
        flow.game->app.RunFrames(2);
        EXPECT_TRUE(TestSupport::FrameMatchesGolden(flow.game->app, "popups/orb-event-intro", kPopupTolerance));
    }

    flow.Tap(c.pressPlay ? intro.button() : intro.closeButtonButton());
    ASSERT_TRUE(flow.RunUntilClosed(intro)) << "closes at the first press, profile or not";
    // The mark is kept under the event's id, so it speaks for this competition and not for a later
    // one.
    EXPECT_TRUE(EventLocal::FindOrInitializeByEventId(event->id()).introShown);
    // Depends on the profile and not on the button: closedWithoutProfile and playWithoutProfile
    // each log the line once, closedWithAName not at all.
    EXPECT_EQ(flow.game->log.CountContaining("No public profile yet - the competition intro closes"),
              c.profileName ? 0 : 1);
    if (c.pressPlay) {
        auto& play = flow.Popup<Main::View::PlayPopup::PlayPopupView>();
        ASSERT_TRUE(flow.RunUntilTakesTaps(play)) << "Play leads on to the current map level";
        EXPECT_EQ(play.level()->number, EVENT_LEVEL);
        // Opened from the map entry's popups, its Play starts the level.
        flow.Tap(play.playButton());
        // The level is null until its scene has come up, so the wait ends with the first level
        // that exists; its number is checked after that.
        ASSERT_TRUE(flow.game->app.RunUntil([&] { return flow.game->level() != nullptr; }, 900));
        EXPECT_EQ(flow.game->level()->number, EVENT_LEVEL);
    } else {
        EXPECT_TRUE(flow.game->app.RunUntil([&] { return flow.OrbButtonShown(); }, 120));
    }
    EXPECT_EQ(flow.game->ErrorLines(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, OrbEventIntroTest,
                         ::testing::Values(IntroCase{"closedWithoutProfile", nullptr, false},
                                           IntroCase{"closedWithAName", "Mia", false},
                                           IntroCase{"playWithoutProfile", nullptr, true}),
                         TestSupport::NameFrom<&IntroCase::name>{});

// --- results pending and a failed claim ----------------------------------------------------

TEST(OrbEventResultsTest, theResultsWaitWithoutACompetitionGivesWayToTheRankingWhichClosesForWantOfOne) {
    // Declared before the flow, so it is destroyed after it and still covers errors logged while
    // the game shuts down.
    TestSupport::ExpectedErrorLog expectedErrors;
    OrbEventFlow flow;
    // At level 8 there is no competition, which the next line makes sure of. The rest of the test
    // depends on it, since a running one would give the ranking something to show.
    ASSERT_NO_FATAL_FAILURE(Testing::EnterMapAt(*flow.game, 8));
    ASSERT_EQ(EventBase::currentOrbEvent(), nullptr) << "below the events' level";
    auto& calculating = flow.Popup<OrbEventCalculatingPopupView>();
    auto& ranking = flow.Popup<HighscorePopupView>();
    // Opened directly, because without a competition the map has no reason to bring it up.
    flow.game->popups()->OpenPopup<OrbEventCalculatingPopupView>();
    ASSERT_TRUE(flow.RunUntilClosed(calculating, 120));
    ASSERT_TRUE(flow.game->app.RunUntil([&] { return flow.game->popups()->IsPopupOpen(ranking); }, 120))
        << "the ranking takes over at the first update";
    EXPECT_TRUE(ranking.entryViews().empty());
    EXPECT_TRUE(flow.RunUntilClosed(ranking, 180)) << "with no competition it closes at its next update";
    // The whole list is compared, so a second error, or the same one logged twice, fails the test
    // as surely as a missing one.
    EXPECT_EQ(flow.game->ErrorLines(), std::vector<std::string>{"HighscorePopupView: Orb event data mismatch!"});
    EXPECT_TRUE(flow.game->RunUntilMapTakesTaps());
}

struct ClaimFailedCase {
    const char* name;
    bool okButton;  // else the close button
};
void PrintTo(const ClaimFailedCase& c, std::ostream* os) { *os << c.name; }

class ClaimFailedTest : public ::testing::TestWithParam<ClaimFailedCase> {};

TEST_P(ClaimFailedTest, eitherButtonClosesTheNotice) {
    OrbEventFlow flow;
    ASSERT_NO_FATAL_FAILURE(Testing::EnterMapAt(*flow.game, 8));
    auto& failed = flow.Popup<ClaimFailedPopupView>();
    // The notice is opened directly, so no claim has to fail first and the test covers just the
    // popup and its two ways out.
    flow.game->popups()->OpenPopup<ClaimFailedPopupView>();
    ASSERT_TRUE(flow.RunUntilTakesTaps(failed));
    // Both cases open the same notice, so one picture, taken in the ok case, is enough.
    if (GetParam().okButton) {
        flow.game->app.RunFrames(2);
        EXPECT_TRUE(TestSupport::FrameMatchesGolden(flow.game->app, "popups/claim-failed", kPopupTolerance));
    }
    flow.Tap(GetParam().okButton ? failed.button() : failed.closeButtonButton());
    EXPECT_TRUE(flow.RunUntilClosed(failed));
    EXPECT_TRUE(flow.game->MapTakesTaps());
}

INSTANTIATE_TEST_SUITE_P(Buttons, ClaimFailedTest,
                         ::testing::Values(ClaimFailedCase{"ok", true}, ClaimFailedCase{"close", false}),
                         TestSupport::NameFrom<&ClaimFailedCase::name>{});

// --- the competition's end -----------------------------------------------------------------

// Opened by its class name, as the game's openers find popups: the competition's end looks like
// the level event's, and its one button closes it before the map entry runs.
TEST(OrbEventOverTest, openedByItsNameItsButtonClosesItAndRunsTheMapEntry) {
    OrbEventFlow flow;
    ASSERT_NO_FATAL_FAILURE(Testing::EnterMapAt(*flow.game, 8));
    auto& over = flow.Popup<OrbEventOverPopupView>();
    // Compares addresses: the popup found by its class name must be the very one found by its
    // type, or the steps below would watch a popup that never opened.
    ASSERT_EQ(flow.game->mainView()->OpenPopupNamed("OrbEventOverPopupView"), &over);
    ASSERT_TRUE(flow.RunUntilTakesTaps(over));
    flow.game->app.RunFrames(2);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(flow.game->app, "popups/competition-over", kPopupTolerance));
    flow.Tap(over.button());
    EXPECT_TRUE(flow.RunUntilClosed(over));
    // Entering the map is a passing state, so it is waited for first; the next line then waits
    // until the entry is over and the map can be tapped. Without this step a map that never ran
    // its entry would pass as well.
    EXPECT_TRUE(flow.game->app.RunUntil([&] { return flow.game->mainView()->enteringMap(); }, 60)) << "the map entry runs";
    EXPECT_TRUE(flow.game->RunUntilMapTakesTaps());
    EXPECT_EQ(flow.game->ErrorLines(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
