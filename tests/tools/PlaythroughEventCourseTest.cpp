// The scripted player's course through the events: what it does where, as the screen shows
// the balloons, the buttons, the competition and the countdowns.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/UI/Button.h"
#include "EventCourse.h"

namespace Tavorin::Tessaro::Tools::Playthrough {
namespace {

using namespace std::chrono_literals;
using Kind = EventMove::Kind;

// Each test builds the screen it needs with Scene() and asks an EventCourse for its next move. The
// buttons are real components in a headless scene, but nothing here presses them: a test only
// compares the pointer in the move with the pointer the scene was given.
class PlaythroughEventCourseTest : public ::testing::Test {
protected:
    Engine::Button* MakeButton(const char* name) {
        return &Engine::GameObject::Create(name, app.TestScene()).AddComponent<Engine::Button>();
    }

    // Every button drawn; a case takes away what its screen does not show.
    EventScene Scene(EventPlace place) const {
        EventScene scene;
        scene.place = place;
        // Three balloons, 50 diamonds and a refill price of 6 leave the player able to play and to
        // pay, so a case that wants a shortage has to set it itself.
        scene.balloons = 3;
        scene.diamonds = 50;
        scene.levelEventButton = levelEvent;
        scene.competitionButton = competition;
        scene.balloonsButton = balloons;
        scene.currentLevelButton = currentLevel;
        scene.pauseButton = pause;
        scene.giveUpButton = giveUp;
        scene.refillButton = refill;
        scene.refillPrice = 6;
        scene.playButton = play;
        return scene;
    }

    // Must stay declared before the buttons: members are initialised in declaration order, and
    // each MakeButton() call below already uses app.TestScene().
    Engine::Headless::TestApp app;
    Engine::Button* levelEvent = MakeButton("LevelEventButton");
    Engine::Button* competition = MakeButton("OrbEventButton");
    Engine::Button* balloons = MakeButton("LevelEventEnergyCurrency");
    Engine::Button* currentLevel = MakeButton("Current");
    Engine::Button* pause = MakeButton("PauseButton");
    Engine::Button* giveUp = MakeButton("GiveUp");
    Engine::Button* refill = MakeButton("Refill");
    Engine::Button* play = MakeButton("PlayButton");
};

TEST_F(PlaythroughEventCourseTest, playsTheLevelEventWhileBalloonsLastAndSpendsThemOnceToSeeThemOut) {
    const std::set<std::string> none;
    const std::set<std::string> infoSeen = {"LevelEventEnergyInfoPopup"};
    const std::set<std::string> outSeen = {"LevelEventEnergyInfoPopup", "LevelEventBuyEnergyPopup"};
    // Each row gives a screen, what the player holds and the popups met so far, then the expected
    // move. The met set turns the plan round: in an event level that took its balloon, infoSeen
    // leads to the pause button, while outSeen, which adds LevelEventBuyEnergyPopup, gives None
    // and the level is played. The refill rows sit on both sides of the price of 6: 6 diamonds
    // tap, 5 do not.
    const struct {
        const char* name;
        EventPlace place;
        int balloons;
        int diamonds;
        bool tookBalloon;
        std::set<std::string> met;
        Kind kind;
        // Names a field of the scene rather than a button, so the table can be written before any
        // scene exists; nullptr means the move must carry no button.
        Engine::Button* EventScene::*tapped;
    } cases[] = {
        {"mapOpensTheEventsMap", EventPlace::Map, 3, 50, false, none, Kind::Tap, &EventScene::levelEventButton},
        {"mapWithoutBalloonsGoesOn", EventPlace::Map, 0, 50, false, outSeen, Kind::None, nullptr},
        {"eventsMapLooksAtTheBalloonsFirst", EventPlace::LevelEventMap, 3, 50, false, none, Kind::Tap, &EventScene::balloonsButton},
        {"eventsMapPlaysTheCurrentLevel", EventPlace::LevelEventMap, 2, 50, false, infoSeen, Kind::Tap,
         &EventScene::currentLevelButton},
        {"eventsMapWithoutBalloonsIsLeft", EventPlace::LevelEventMap, 0, 50, false, outSeen, Kind::None, nullptr},
        {"theFoxWalks", EventPlace::LevelEventMapWalking, 3, 50, false, none, Kind::Look, nullptr},
        {"levelNotStartedIsPlayed", EventPlace::EventLevel, 3, 50, false, infoSeen, Kind::None, nullptr},
        {"levelThatTookItsBalloonIsPaused", EventPlace::EventLevel, 2, 50, true, infoSeen, Kind::Tap, &EventScene::pauseButton},
        {"pausedLevelIsGivenUp", EventPlace::EventLevelPaused, 2, 50, true, infoSeen, Kind::Tap, &EventScene::giveUpButton},
        {"onceOutTheLevelIsPlayed", EventPlace::EventLevel, 3, 50, true, outSeen, Kind::None, nullptr},
        {"onceOutThePauseIsLeft", EventPlace::EventLevelPaused, 3, 50, true, outSeen, Kind::None, nullptr},
        {"outOfBalloonsRefills", EventPlace::OutOfBalloons, 0, 6, false, outSeen, Kind::Tap, &EventScene::refillButton},
        {"outOfBalloonsShortOfDiamonds", EventPlace::OutOfBalloons, 0, 5, false, outSeen, Kind::None, nullptr},
        {"refilledAndWaitingForTheClose", EventPlace::OutOfBalloons, 3, 50, false, outSeen, Kind::None, nullptr},
        {"anotherPopup", EventPlace::Elsewhere, 3, 50, false, none, Kind::None, nullptr},
    };
    for (const auto& c : cases) {
        // A new course for each row, since a course remembers what it has done and an earlier row
        // could otherwise change a later answer.
        EventCourse course;
        EventScene scene = Scene(c.place);
        scene.balloons = c.balloons;
        scene.diamonds = c.diamonds;
        scene.levelTookBalloon = c.tookBalloon;
        const EventMove move = course.Next(scene, c.met);
        EXPECT_EQ(move.kind, c.kind) << c.name;
        // A null member pointer must not be applied to the scene, hence the check before it is
        // read.
        EXPECT_EQ(move.button, c.tapped ? scene.*c.tapped : nullptr) << c.name;
    }
}

TEST_F(PlaythroughEventCourseTest, aButtonNotDrawnIsNeverTapped) {
    for (const EventPlace place : {EventPlace::Map, EventPlace::LevelEventMap, EventPlace::EventLevel,
                                   EventPlace::EventLevelPaused, EventPlace::OutOfBalloons}) {
        EventCourse course;
        // Built without Scene(), so no button is assigned, while the values below set up the
        // situations in which the other tests expect a tap.
        EventScene scene;
        scene.place = place;
        // At OutOfBalloons, 3 balloons would give None as already refilled, and the missing refill
        // button would not be what is tested; 0 balloons with 50 diamonds against a price of 6
        // makes the refill wanted.
        scene.balloons = place == EventPlace::OutOfBalloons ? 0 : 3;
        scene.diamonds = 50;
        // Without a balloon taken, an event level is simply played, and None would say nothing
        // about the missing pause button.
        scene.levelTookBalloon = true;
        scene.refillPrice = 6;
        scene.competition = Competition::ResultsUnclaimed;
        EXPECT_EQ(course.Next(scene, {}).kind, Kind::None) << static_cast<int>(place);
    }
}

TEST_F(PlaythroughEventCourseTest, comesBackOnceAfterTheCompetitionEndsAndWaitsForItsResults) {
    const std::set<std::string> rankingSeen = {"HighscorePopup"};
    // One course lives through the whole test, so the order of the calls matters: the two None
    // answers before the map is done and the ranking seen must not use up the single return.
    EventCourse course;
    EventScene map = Scene(EventPlace::Map);
    map.levelEventButton = nullptr;  // the level event played through
    map.competition = Competition::Running;
    map.untilCompetitionEnd = 40h;

    EXPECT_EQ(course.Next(map, rankingSeen).kind, Kind::None) << "map levels are left to play";
    map.mapDone = true;
    EXPECT_EQ(course.Next(map, {}).kind, Kind::None) << "the ranking was never seen";
    const EventMove comeBack = course.Next(map, rankingSeen);
    EXPECT_EQ(comeBack.kind, Kind::Wait);
    // The countdown alone would end the wait right at the competition's end; the added margin
    // brings the player back after it.
    EXPECT_EQ(comeBack.wait, 40h + EventCourse::COME_BACK_AFTER_END);
    // Scene and met set are the same as in the call before, so only the course's own memory can
    // turn Wait into None.
    EXPECT_EQ(course.Next(map, rankingSeen).kind, Kind::None) << "the player comes back once";

    map.competition = Competition::WaitingForResults;
    const EventMove results = course.Next(map, rankingSeen);
    EXPECT_EQ(results.kind, Kind::Tap);
    EXPECT_EQ(results.button, competition);
    EXPECT_EQ(course.Next(map, {"HighscorePopup", "OrbEventCalculatingPopup"}).kind, Kind::None)
        << "the wait for results was seen";

    EventScene wait = Scene(EventPlace::ResultsWait);
    wait.untilResults = 29min;
    const EventMove waited = course.Next(wait, rankingSeen);
    EXPECT_EQ(waited.kind, Kind::Wait);
    // One second more than the countdown, so 29 minutes become 1741 seconds and the wait ends past
    // zero.
    EXPECT_EQ(waited.wait, 29min + 1s);
    wait.untilResults = 0s;
    EXPECT_EQ(course.Next(wait, rankingSeen).kind, Kind::Look) << "the popup turns into the ranking by itself";
}

TEST_F(PlaythroughEventCourseTest, opensTheRankingAgainWhileItsRewardIsUnclaimedAFewTimesAtMost) {
    EventCourse course;
    EventScene map = Scene(EventPlace::Map);
    map.levelEventButton = nullptr;
    map.competition = Competition::ResultsUnclaimed;
    // The scene and the empty met set stay the same on every visit, so the limit has to come from
    // a count the course keeps.
    for (int visit = 0; visit < EventCourse::RANKING_VISITS_AFTER_RESULTS; ++visit) {
        const EventMove move = course.Next(map, {});
        EXPECT_EQ(move.kind, Kind::Tap) << visit;
        EXPECT_EQ(move.button, competition) << visit;
    }
    EXPECT_EQ(course.Next(map, {}).kind, Kind::None) << "a claim that never goes through is left";

    // A new course, because the first has used up its visits and would answer None whatever the
    // competition's state.
    EventCourse claimed;
    map.competition = Competition::Claimed;
    EXPECT_EQ(claimed.Next(map, {}).kind, Kind::None);
}

TEST_F(PlaythroughEventCourseTest, comesBackForTheNextLevelEventPlaysALevelOfItAndLeavesItsStartOpenPastItsEnd) {
    const std::set<std::string> firstPlayedThrough = {"LevelEventWonPopup"};
    EventScene map = Scene(EventPlace::Map);
    map.levelEventButton = nullptr;  // the first event played through
    map.competition = Competition::Claimed;
    map.levelEvent = "Spring";
    map.mapDone = true;
    map.wholeMapWon = true;

    // Not yet: a range that stops before the map's end, or a first event not played through.
    for (const bool wholeMapWon : {false, true}) {
        EventCourse course;
        EventScene early = map;
        early.wholeMapWon = wholeMapWon;
        // Each round breaks one condition only: first the whole map is not won though
        // LevelEventWonPopup was met, then the map is won but the popup was not met.
        EXPECT_EQ(course.Next(early, wholeMapWon ? std::set<std::string>{} : firstPlayedThrough).kind, Kind::None)
            << wholeMapWon;
    }

    // This course is used down to the table of starts, which relies on it having come back while
    // the event was still Spring.
    EventCourse course;
    const EventMove comeBack = course.Next(map, firstPlayedThrough);
    EXPECT_EQ(comeBack.kind, Kind::Wait);
    EXPECT_EQ(comeBack.wait, EventCourse::COME_BACK_FOR_NEXT_LEVEL_EVENT);
    // The map entries after the last level played again bring the next event in, a few at most.
    for (int replay = 0; replay < EventCourse::REPLAYS_FOR_NEXT_LEVEL_EVENT; ++replay) {
        const EventMove move = course.Next(map, firstPlayedThrough);
        EXPECT_EQ(move.kind, Kind::Tap) << replay;
        EXPECT_EQ(move.button, play) << replay;
    }
    EXPECT_EQ(course.Next(map, firstPlayedThrough).kind, Kind::None) << "an event that never comes is left";

    // A new event name together with its button is how the scene shows that the next event has
    // arrived.
    map.levelEvent = "Winter";
    map.levelEventButton = levelEvent;
    EXPECT_EQ(course.Next(map, firstPlayedThrough).button, levelEvent) << "its intro was seen: its map";

    const struct {
        const char* name;
        const char* event;
        int level;
        bool ended;
        Kind kind;
    } starts[] = {
        {"itsFirstLevelIsPlayed", "Winter", 1, false, Kind::None},
        {"afterALevelWonTheStartStaysOpen", "Winter", 2, false, Kind::Wait},
        {"overThePlayerPressesPlay", "Winter", 2, true, Kind::None},
        {"theFirstEventsStartIsPlayed", "Spring", 5, false, Kind::None},
    };
    for (const auto& c : starts) {
        EventScene start = Scene(EventPlace::LevelEventStart);
        start.levelEvent = c.event;
        start.levelEventLevel = c.level;
        start.levelEventEnded = c.ended;
        // Set in every row, also the ended one, so a countdown by itself must not cause a wait.
        start.untilLevelEventEnd = 30h;
        const EventMove move = course.Next(start, firstPlayedThrough);
        EXPECT_EQ(move.kind, c.kind) << c.name;
        if (c.kind == Kind::Wait) {
            EXPECT_EQ(move.wait, 30h + EventCourse::COME_BACK_AFTER_END) << c.name;
        }
    }

    EventCourse done;
    EXPECT_EQ(done.Next(map, {"LevelEventWonPopup", "LevelEventOverPopup"}).kind, Kind::Tap) << "its button is tapped still";
    map.levelEventButton = nullptr;
    // With its button gone, the map is again one that made a new course wait for the next event;
    // LevelEventOverPopup in the met set is what now makes the answer None.
    EXPECT_EQ(done.Next(map, {"LevelEventWonPopup", "LevelEventOverPopup"}).kind, Kind::None) << "its end was seen";
}

}  // namespace
}  // namespace Tavorin::Tessaro::Tools::Playthrough
