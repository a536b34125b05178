/*
 * Takes EventBase, LevelEvent and OrbEvent through timing, queries for the current events, claims
 * and score submissions without a real server. Scripted functions record the calls and leave the
 * answering to the test, while the fake server answers from a worker of its own. In both cases an
 * answer takes effect when the dispatcher runs its pending work, so a test answers first, then
 * drains, then looks at the callbacks and the static state of EventBase. Map level, clock, server
 * functions and call time-out are shared, and have to be set before the call they should affect.
 */
#include "Shared/Model/Events/EventBase.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "Main/Model/Shop/CurrencyShopItemBase.h"
#include "Map/Model/MapModel.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/Database/ServerFunctions.h"
#include "Shared/Model/Database/SyncDatabase.h"
#include "Shared/Model/DateTimeUtil.h"
#include "Shared/Model/Events/EventGroupScore.h"
#include "Shared/Model/Events/EventLocal.h"
#include "Shared/Model/Events/FakeEventServer.h"
#include "Shared/Model/Events/LevelEvent.h"
#include "Shared/Model/Events/OrbEvent.h"
#include "Shared/Model/Events/ScriptedServerFunctions.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Shared::Model::Events {
namespace {

using namespace std::chrono_literals;
using Engine::LogLevel;

// An exception_ptr cannot be read directly, so it is thrown again and caught to get at its text.
// The pointer must hold an exception, and one not derived from std::exception would pass through
// to the caller.
std::string MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    }
}

void SetMapLevel(int level) { Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(level); }

// A complete answer that the reader accepts. Tests spoil one key at a time, so that a rejection
// can be put down to that key. The times are milliseconds since 1970 and differ from each other,
// which would expose two fields being mixed up.
nlohmann::json LevelAnswer(const std::string& levelEventType = "Spring") {
    return {{"type", "Level"},        {"id", "lv-1"},         {"active", true},
            {"startsAt", 1000},       {"endsAt", 5000},       {"joinEndsAt", 4000},
            {"resultsAt", 6000},      {"blocksUntil", 7000},  {"maxGroupSize", 50},
            {"levelEventType", levelEventType}, {"giftType", "Spring"}};
}

// Starts at level 36, the lowest at which the server is asked for events. Tests of the lower
// levels set 35 themselves.
class EventBaseTest : public ::testing::Test {
protected:
    void SetUp() override { SetMapLevel(36); }
};

// ---- timing ----

struct TimingCase {
    // Hours and minutes in UTC, completed to a full time by At.
    const char* at;
    bool running, ended, canSubmit, waitingForResults, resultsAvailable;
};

class EventTimingTest : public ::testing::TestWithParam<TimingCase> {};

// Puts the time on one fixed day, so "09:00" becomes 2026-12-18 09:00:00Z. The parse result is
// used unchecked, so the text must be two digits, a colon and two digits.
Engine::DateTime At(const std::string& hhmm) {
    return *Engine::ParseUniversalSortable("2026-12-18 " + hhmm + ":00Z");
}

TEST_P(EventTimingTest, followsTheClock) {
    const auto& c = GetParam();
    auto clock = std::make_shared<Engine::FakeClock>(At(c.at));
    Engine::Services::SetClock(clock);
    // The event has a one-hour run and then half an hour until its results. The clock stands still
    // at the case's time, so the five answers below belong to the same moment.
    OrbEvent event("orb-1");
    event.startsAt = At("09:00");
    event.endsAt = At("10:00");
    event.resultsAt = At("10:30");
    EXPECT_EQ(event.running(), c.running);
    EXPECT_EQ(event.ended(), c.ended);
    EXPECT_EQ(event.canSubmit(), c.canSubmit);
    EXPECT_EQ(event.waitingForResults(), c.waitingForResults);
    EXPECT_EQ(event.resultsAvailable(), c.resultsAvailable);
}

// Start and end both belong to the run: at 10:00 the event still runs. At 10:15 it has ended, yet
// scores are accepted while the results are awaited. At 10:30 the results are there and submitting
// is over, so that boundary belongs to the results.
INSTANTIATE_TEST_SUITE_P(Times, EventTimingTest,
                         ::testing::Values(TimingCase{"08:59", false, false, false, false, false},
                                           TimingCase{"09:00", true, false, true, false, false},
                                           TimingCase{"10:00", true, false, true, false, false},
                                           TimingCase{"10:15", false, true, true, true, false},
                                           TimingCase{"10:30", false, true, false, false, true}));

// ---- types ----

TEST(EventTypeTest, typeWordsComeFromClassNamesAndBack) {
    // The type word is the class name without its ending "Event". ParseEventType goes the other
    // way and gives the full name with its namespaces, or nothing for an unknown word.
    EXPECT_EQ(EventBase::GetEventType<LevelEvent>(), "Level");
    EXPECT_EQ(OrbEvent("o").eventType(), "Orb");
    EXPECT_EQ(EventBase::ParseEventType("Level"), "Tavorin::Tessaro::Shared::Model::Events::LevelEvent");
    EXPECT_EQ(EventBase::ParseEventType("Orb"), "Tavorin::Tessaro::Shared::Model::Events::OrbEvent");
    EXPECT_EQ(EventBase::ParseEventType("Bogus"), std::nullopt);
    EXPECT_EQ(EventBase::ParseEventType(""), std::nullopt);
    try {
        EventBase::GetEventType<EventLocal>();
        FAIL() << "a class not ending in Event has no type word";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid type: EventLocal");
    }
}

TEST(LevelEventTest, isSupportedOnlyForAShippedLevelGroup) {
    LevelEvent event("lv");
    event.levelEventType = "Spring";
    event.giftType = "Spring";
    EXPECT_EQ(event.levelGroup(), "LevelEvent_Spring");
    EXPECT_TRUE(event.supported());
    // No level group is shipped for this type, and that alone makes the event unsupported although
    // its gift type is unchanged.
    event.levelEventType = "Autumn";
    EXPECT_FALSE(event.supported());
}

TEST(LevelEventTest, itsGiftsAreTheShopItemsOfItsGiftTypeAndAMissingOneMakesItUnsupported) {
    LevelEvent event("lv");
    event.levelEventType = "Spring";
    // The gift type differs from the level type on purpose, to show that gifts are looked up by
    // giftType alone and that the two need not match.
    event.giftType = "Winter";
    ASSERT_NE(event.GetGift(2), nullptr);
    EXPECT_EQ(event.GetGift(2)->name(), "LevelEvent_WinterGift_2");
    EXPECT_TRUE(event.supported());
    // An index outside the range is a caller's mistake and throws. A valid index whose shop item
    // does not exist gives null instead, as the Autumn gifts below show.
    for (int index : {0, 4}) {
        try {
            event.GetGift(index);
            FAIL() << "gift " << index;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), "Invalid gift index: " + std::to_string(index));
        }
    }
    event.giftType = "Autumn";  // levels shipped, gifts not
    EXPECT_EQ(event.GetGift(1), nullptr);
    EXPECT_FALSE(event.supported());
}

// ---- UpdateCurrentEvents ----

struct UpdateCase {
    const char* name;
    bool force;
    // How the first round of queries ends, before the call under test.
    bool levelSucceeded, orbSucceeded;
    // Which kinds still have an open query when the call under test is made.
    bool levelInFlight, orbInFlight;
    // The kinds the call under test should ask for, in the order of sending.
    std::vector<std::string> sent;
};

class UpdateCurrentEventsTest : public EventBaseTest, public ::testing::WithParamInterface<UpdateCase> {};

// Answers the recorded calls by kind, with a null event on success. A skipped call gets no answer
// and so stays in flight. Clearing the list afterwards makes queriedTypes show just what is sent
// from then on, and the final drain lets the answers reach EventBase. Each recorded call must
// carry an eventType, or the lookup throws.
void AnswerAll(ScriptedServerFunctions& functions, bool levelSucceeds, bool orbSucceeds, bool skipLevel = false,
               bool skipOrb = false) {
    for (const auto& call : functions.calls) {
        const bool level = call.parameters.at("eventType") == "Level";
        if (level ? skipLevel : skipOrb) continue;
        if (level ? levelSucceeds : orbSucceeds) {
            call.answer.Respond(nullptr);
        } else {
            call.answer.Fail(std::make_exception_ptr(std::runtime_error("down")));
        }
    }
    functions.calls.clear();
    Engine::Services::Dispatcher().RunPending();
}

// Brings EventBase into the state of the case in up to two rounds, checks that it got there, and
// then makes the one call whose requests are compared. The first round settles success or failure
// for both kinds.
TEST_P(UpdateCurrentEventsTest, sendsTheKindsThatNeedAsking) {
    TestSupport::ExpectedErrorLog expectedErrors;
    const auto& c = GetParam();
    const auto functions = ScriptedServerFunctions::Install();
    EventBase::UpdateCurrentEvents(true);
    AnswerAll(*functions, c.levelSucceeded, c.orbSucceeded);
    ASSERT_EQ(EventBase::currentLevelEventReceived(), c.levelSucceeded);
    ASSERT_EQ(EventBase::currentOrbEventReceived(), c.orbSucceeded);
    if (c.levelInFlight || c.orbInFlight) {
        // A forced second round asks both kinds again, and the kind that should be in flight is
        // left without an answer. It has to come after the first round, because an open query
        // would otherwise have no earlier result behind it.
        EventBase::UpdateCurrentEvents(true);
        AnswerAll(*functions, c.levelSucceeded, c.orbSucceeded, c.levelInFlight, c.orbInFlight);
    }
    ASSERT_EQ(EventBase::currentLevelEventReceiving(), c.levelInFlight);
    ASSERT_EQ(EventBase::currentOrbEventReceiving(), c.orbInFlight);

    EventBase::UpdateCurrentEvents(c.force);
    EXPECT_EQ(functions->queriedTypes(), c.sent);
    // Level is asked before Orb, so looking at the front of the list is enough to tell whether a
    // Level query was just sent.
    EXPECT_EQ(EventBase::currentLevelEventReceiving(), c.levelInFlight || (!c.sent.empty() && c.sent.front() == "Level"));
}

// Without force, a kind is asked again just when its last query failed. Force asks again after a
// success too, but does not double a query in flight. With both failed and Orb still open, an
// unforced call therefore sends Level alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateCurrentEventsTest,
    ::testing::Values(UpdateCase{"unforcedAfterSuccess", false, true, true, false, false, {}},
                      UpdateCase{"forcedAfterSuccess", true, true, true, false, false, {"Level", "Orb"}},
                      UpdateCase{"unforcedAfterLevelFailure", false, false, true, false, false, {"Level"}},
                      UpdateCase{"unforcedAfterOrbFailure", false, true, false, false, false, {"Orb"}},
                      UpdateCase{"unforcedAfterBothFailed", false, false, false, false, false, {"Level", "Orb"}},
                      UpdateCase{"forcedWhileLevelInFlight", true, true, true, true, false, {"Orb"}},
                      UpdateCase{"unforcedWhileOrbInFlightAfterFailures", false, false, false, false, true, {"Level"}},
                      UpdateCase{"forcedWhileBothInFlight", true, false, false, true, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Having no event counts as a successful answer here, so both kinds are marked as received. The
// callback runs inside the call itself, which is why nothing is drained before the answers are
// counted.
TEST_F(EventBaseTest, belowLevel36BothKindsAnswerNoneAtOnceWithoutARequest) {
    SetMapLevel(35);
    const auto functions = ScriptedServerFunctions::Install();
    int answers = 0;
    EventBase::GetCurrentEvent<OrbEvent>([&](std::shared_ptr<OrbEvent> event, bool success) {
        ++answers;
        EXPECT_EQ(event, nullptr);
        EXPECT_TRUE(success);
    });
    EXPECT_EQ(answers, 1);
    EventBase::UpdateCurrentEvents(false);
    EXPECT_TRUE(functions->calls.empty());
    EXPECT_TRUE(EventBase::currentEventsInitialized());
    EXPECT_TRUE(EventBase::currentLevelEventReceived());
    EXPECT_TRUE(EventBase::currentOrbEventReceived());
    // One for each kind asked by UpdateCurrentEvents. The direct GetCurrentEvent above does not
    // add to this count.
    EXPECT_EQ(EventBase::initializedCount(), 2);
}

TEST_F(EventBaseTest, aPlayerWhoReachesLevel36InOneSessionIsAskedForBothEventsAtTheNextMapEntry) {
    SetMapLevel(35);
    const auto functions = ScriptedServerFunctions::Install();
    EventBase::UpdateCurrentEvents(true);  // the start, below the events' level
    EXPECT_TRUE(functions->calls.empty());
    EventBase::UpdateCurrentEvents(false);  // a map entry still below it: nothing to ask
    EXPECT_TRUE(functions->calls.empty());
    SetMapLevel(36);
    // The call is not forced, and after a real success it would send nothing. The answers given
    // below level 36 must therefore not hold back the first real query, or the player would see no
    // event until the next forced update.
    EventBase::UpdateCurrentEvents(false);  // the map entry after the level won
    ASSERT_EQ(functions->calls.size(), 2u);
    EXPECT_TRUE(EventBase::currentLevelEventReceiving());
    EXPECT_TRUE(EventBase::currentOrbEventReceiving());
}

TEST_F(EventBaseTest, withoutServerFunctionsBothKindsFailWithinOneFrame) {
    TestSupport::ExpectedErrorLog expectedErrors;
    CapturedLog log;
    EventBase::UpdateCurrentEvents(true);
    // The failure is not reported from within the call. It waits for the dispatcher, so callers
    // get it the same way as an answer from a server.
    EXPECT_FALSE(EventBase::currentEventsInitialized());
    Engine::Services::Dispatcher().RunPending();
    // A failed query also counts as finished, so initialized means that both kinds have ended, not
    // that they succeeded. Whether one succeeded is told by the received flags.
    EXPECT_TRUE(EventBase::currentEventsInitialized());
    EXPECT_FALSE(EventBase::currentLevelEventReceived());
    EXPECT_FALSE(EventBase::currentOrbEventReceived());
    EXPECT_FALSE(EventBase::currentLevelEventReceiving());
    EXPECT_EQ(log.CountContaining("Stub for calling getCurrentEvent"), 2);
}

TEST_F(EventBaseTest, twoAnswersOfOneKindDoNotMakeTheEventsInitialized) {
    const auto functions = ScriptedServerFunctions::Install();
    EventBase::UpdateCurrentEvents(true);
    functions->calls.at(0).answer.Respond(nullptr);  // level
    Engine::Services::Dispatcher().RunPending();
    EventBase::UpdateCurrentEvents(true);  // level again; the orb query is still in flight
    ASSERT_EQ(functions->queriedTypes(), (std::vector<std::string>{"Level", "Orb", "Level"}));
    functions->calls.at(2).answer.Respond(nullptr);
    Engine::Services::Dispatcher().RunPending();
    // Both answers were for Level, so the count reaches two while Orb is still open. Code that
    // waits for both kinds must use currentEventsInitialized and not compare this count with two.
    EXPECT_EQ(EventBase::initializedCount(), 2);
    EXPECT_FALSE(EventBase::currentEventsInitialized()) << "the orb query has not answered";
    functions->calls.at(1).answer.Respond(nullptr);
    Engine::Services::Dispatcher().RunPending();
    EXPECT_TRUE(EventBase::currentEventsInitialized());
}

TEST_F(EventBaseTest, aQueryStillOpenAtShutDownAnswersNoneAndIsLoggedAsCancelledNotAsAFault) {
    const auto functions = ScriptedServerFunctions::Install();
    CapturedLog log;
    int answers = 0;
    EventBase::GetCurrentEvent<LevelEvent>([&](std::shared_ptr<LevelEvent> event, bool) {
        ++answers;
        EXPECT_EQ(event, nullptr);
    });
    ASSERT_EQ(functions->queriedTypes(), std::vector<std::string>{"Level"});

    // Disposing answers the open query before it returns, so the answer is expected without a
    // drain. The captured log then shows that the cancelling is reported below the error levels.
    Database::SyncDatabase::instance().Dispose();
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(EventBase::currentLevelEventReceived());
    EXPECT_FALSE(EventBase::currentLevelEventReceiving());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error) + log.Count(Engine::LogLevel::Exception), 0);
    EXPECT_EQ(log.CountContaining("SyncDatabase disposed before getCurrentEvent answered"), 1);
}

// ---- answers, through the fake server ----

struct AnswerCase {
    const char* name;
    FakeEventServer::Mode mode;
    // Whether an event of each kind is held once the answers are in.
    bool levelPresent, orbPresent;
    // Whether the queries count as received. The null mode succeeds without an event, so this can
    // be true while both present flags are false.
    bool success;
    const char* levelLog;  // a line the level query leaves, or empty
};

class CurrentEventAnswerTest : public EventBaseTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(CurrentEventAnswerTest, endsInExactlyOneAnswerPerKind) {
    TestSupport::ExpectedErrorLog expectedErrors;
    const auto& c = GetParam();
    // Short only where the case is the silence; elsewhere the fake answers well within it even
    // on a loaded (or emulated) machine, and the wait below still passes it.
    const auto timeout = c.mode == FakeEventServer::Mode::Silence ? 30ms : 1000ms;
    Database::ServerFunctions::SetCallTimeout(timeout);
    FakeEventServer::Options options;
    options.mode = c.mode;
    auto server = std::make_shared<FakeEventServer>(options);
    Database::ServerFunctions::Install(server);
    CapturedLog log;
    int levelAnswers = 0;
    // A second Level query beside the one UpdateCurrentEvents sends. Its own counter catches a
    // callback that runs twice, while initializedCount below does the same for the update's
    // queries.
    EventBase::GetCurrentEvent<LevelEvent>([&](std::shared_ptr<LevelEvent>, bool) { ++levelAnswers; });
    EventBase::UpdateCurrentEvents(true);
    ASSERT_TRUE(DrainUntil([&] { return EventBase::currentEventsInitialized() && levelAnswers > 0; }));
    // The order matters here: the fake must have finished and the time-out must have passed before
    // the last drain. Otherwise a surplus answer could still be on its way when the counters are
    // compared.
    server->WaitUntilIdle();
    std::this_thread::sleep_for(timeout + 10ms);  // past the time-out, so a second answer would show
    Engine::Services::Dispatcher().RunPending();

    EXPECT_EQ(levelAnswers, 1);
    EXPECT_EQ(EventBase::initializedCount(), 2);
    EXPECT_EQ(EventBase::currentLevelEvent() != nullptr, c.levelPresent);
    EXPECT_EQ(EventBase::currentOrbEvent() != nullptr, c.orbPresent);
    EXPECT_EQ(EventBase::currentLevelEventReceived(), c.success);
    EXPECT_EQ(EventBase::currentOrbEventReceived(), c.success);
    EXPECT_FALSE(EventBase::currentLevelEventReceiving());
    EXPECT_FALSE(EventBase::currentOrbEventReceiving());
    if (*c.levelLog) {
        // At least one rather than exactly one, since two Level queries are made and each may
        // leave the line.
        EXPECT_GE(log.CountContaining(c.levelLog), 1) << c.levelLog;
    }
}

using Mode = FakeEventServer::Mode;
// The size 4294967296 is 2 to the 32nd and would become 0 in 32 bits, so the message must name the
// full number. In the silence case the time-out supplies the answer. In the twoAnswers case the
// event is kept and the surplus answer is logged and dropped, without a second callback.
INSTANTIATE_TEST_SUITE_P(
    Modes, CurrentEventAnswerTest,
    ::testing::Values(
        AnswerCase{"scheduled", Mode::Scheduled, true, true, true, "EventBase: Got event LevelEvent level-spring-"},
        AnswerCase{"null", Mode::Null, false, false, true, ""},
        AnswerCase{"missingKey", Mode::MissingKey, false, false, false, "Broken event answer: \"endsAt\" is missing"},
        AnswerCase{"wrongType", Mode::WrongType, false, false, false,
                   "Broken event answer: \"active\" is not a boolean: \"yes\""},
        AnswerCase{"wideMaxGroupSize", Mode::WideMaxGroupSize, false, false, false,
                   "Broken event answer: \"maxGroupSize\" is not a whole number from 1 to 100000: 4294967296"},
        AnswerCase{"otherType", Mode::OtherType, false, false, false,
                   "Event types differ: Tavorin::Tessaro::Shared::Model::Events::OrbEvent != "
                   "Tavorin::Tessaro::Shared::Model::Events::LevelEvent"},
        AnswerCase{"unknownType", Mode::UnknownType, false, false, false, "Cannot parse received event type: Bogus"},
        AnswerCase{"error", Mode::Error, false, false, false, "Fake event server: error mode"},
        AnswerCase{"silence", Mode::Silence, false, false, false, "getCurrentEvent did not answer within"},
        AnswerCase{"twoAnswers", Mode::TwoAnswers, true, true, true, "Dropping a late answer of getCurrentEvent"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScriptedAnswerCase {
    const char* name;
    nlohmann::json answer;
    bool present;
    bool success;
    // The level that the line containing the log text must have.
    LogLevel level;
    const char* log;
};

class ScriptedLevelAnswerTest : public EventBaseTest, public ::testing::WithParamInterface<ScriptedAnswerCase> {};

// Sends one Level query, answers it with the JSON of the case, and compares what the callback got.
// Unlike the fake server's modes, this allows any answer to be tried without adding a mode.
TEST_P(ScriptedLevelAnswerTest, isReadAsTheTableSays) {
    TestSupport::ExpectedErrorLog expectedErrors;
    const auto& c = GetParam();
    const auto functions = ScriptedServerFunctions::Install();
    CapturedLog log;
    int answers = 0;
    std::shared_ptr<LevelEvent> received;
    bool succeeded = false;
    EventBase::GetCurrentEvent<LevelEvent>([&](std::shared_ptr<LevelEvent> event, bool success) {
        ++answers;
        received = event;
        succeeded = success;
    });
    ASSERT_EQ(functions->calls.size(), 1u);
    EXPECT_EQ(functions->calls[0].parameters, (nlohmann::json{{"eventType", "Level"}}));
    functions->calls[0].answer.Respond(c.answer);
    Engine::Services::Dispatcher().RunPending();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(received != nullptr, c.present);
    EXPECT_EQ(succeeded, c.success);
    bool found = false;
    // Level and text must match on the same line. The right text at another level does not count,
    // which keeps a warning apart from an exception.
    for (const auto& line : log.lines) found |= line.level == c.level && line.message.find(c.log) != std::string::npos;
    EXPECT_TRUE(found) << c.log;
}

// Works on its own copy of the answer, and adds the key if it is not there yet.
nlohmann::json With(nlohmann::json answer, const std::string& key, nlohmann::json value) {
    answer[key] = std::move(value);
    return answer;
}

// A well-formed but unsupported event is dropped with success, while a malformed answer fails, and
// so only the latter would be asked again without force. The time 18446744073709551615 is 2 to the
// 64th minus 1 and would turn into -1 if read as a signed number. The time 1.5 must be refused,
// not cut to 1.
INSTANTIATE_TEST_SUITE_P(
    Answers, ScriptedLevelAnswerTest,
    ::testing::Values(
        ScriptedAnswerCase{"matching", LevelAnswer(), true, true, LogLevel::Info, "Got event LevelEvent lv-1"},
        ScriptedAnswerCase{"unsupportedGroup", LevelAnswer("Autumn"), false, true, LogLevel::Warning,
                           "Event is not supported, ignoring LevelEvent lv-1"},
        ScriptedAnswerCase{"timeOutOfRange", With(LevelAnswer(), "startsAt", 300000000000000LL), false, false,
                           LogLevel::Exception, "\"startsAt\" is not a time in milliseconds"},
        ScriptedAnswerCase{"fractionalTime", With(LevelAnswer(), "endsAt", 1.5), false, false, LogLevel::Exception,
                           "\"endsAt\" is not a time in milliseconds"},
        ScriptedAnswerCase{"timePastTwoToTheSixtyThree", With(LevelAnswer(), "startsAt", 18446744073709551615ULL), false, false,
                           LogLevel::Exception, "\"startsAt\" is not a time in milliseconds: 18446744073709551615"},
        ScriptedAnswerCase{"noGroup", With(LevelAnswer(), "maxGroupSize", 0), false, false, LogLevel::Exception,
                           "\"maxGroupSize\" is not a whole number from 1 to 100000: 0"},
        ScriptedAnswerCase{"noGiftType", [] { auto a = LevelAnswer(); a.erase("giftType"); return a; }(), false, false,
                           LogLevel::Exception, "\"giftType\" is missing"},
        ScriptedAnswerCase{"notATable", nlohmann::json::array({1, 2}), false, false, LogLevel::Exception,
                           "not a table"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventBaseTest, aMatchingAnswerFillsEveryField) {
    const auto functions = ScriptedServerFunctions::Install();
    EventBase::UpdateCurrentEvents(true);
    // Level is the first call sent, so index 0 is its query. Orb stays unanswered, which is why
    // the events are not initialized at the end.
    functions->calls.at(0).answer.Respond(LevelAnswer());
    Engine::Services::Dispatcher().RunPending();
    const auto event = EventBase::currentLevelEvent();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->id(), "lv-1");
    EXPECT_TRUE(event->active);
    EXPECT_EQ(event->startsAt, DateTimeUtil::UtcFromUnixTimeMillis(1000));
    EXPECT_EQ(event->endsAt, DateTimeUtil::UtcFromUnixTimeMillis(5000));
    EXPECT_EQ(event->joinEndsAt, DateTimeUtil::UtcFromUnixTimeMillis(4000));
    EXPECT_EQ(event->resultsAt, DateTimeUtil::UtcFromUnixTimeMillis(6000));
    EXPECT_EQ(event->blocksUntil, DateTimeUtil::UtcFromUnixTimeMillis(7000));
    EXPECT_EQ(event->maxGroupSize, 50);
    EXPECT_EQ(event->levelEventType, "Spring");
    EXPECT_EQ(event->giftType, "Spring");
    EXPECT_TRUE(EventBase::currentLevelEventReceived());
    EXPECT_FALSE(EventBase::currentEventsInitialized());
}

TEST_F(EventBaseTest, answersFromTheFakesWorkerChangeNothingBeforeTheMainThreadDrains) {
    auto server = std::make_shared<FakeEventServer>(FakeEventServer::Options{});
    Database::ServerFunctions::Install(server);
    EventBase::UpdateCurrentEvents(true);
    // When this returns the fake's worker is done, yet the checks below still find the old state.
    // The event state changes on the thread that drains the dispatcher, so code there can read it
    // without a change arriving in between.
    server->WaitUntilIdle();
    EXPECT_TRUE(EventBase::currentLevelEventReceiving());
    EXPECT_EQ(EventBase::initializedCount(), 0);
    EXPECT_EQ(EventBase::currentLevelEvent(), nullptr);
    Engine::Services::Dispatcher().RunPending();
    EXPECT_EQ(EventBase::initializedCount(), 2);
    EXPECT_NE(EventBase::currentLevelEvent(), nullptr);
    EXPECT_NE(EventBase::currentOrbEvent(), nullptr);
}

// ---- Claim and SubmitScore ----

struct ClaimCase {
    const char* name;
    // What the server does with the recorded call: respond with a value or fail.
    std::function<void(const Database::ServerAnswer&)> answer;
    // How often the claim callback should run with true and with false. Both are zero when the
    // error callback is expected instead.
    int trueAnswers, falseAnswers;
    const char* error;
};

class ClaimTest : public EventBaseTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(ClaimTest, passesTheAnswerThrough) {
    const auto& c = GetParam();
    const auto functions = ScriptedServerFunctions::Install();
    int trues = 0;
    int falses = 0;
    std::string error;
    // The event is a temporary that is gone before the answer is given, so the answer's handling
    // must not rely on the object. The local counters are captured by reference and outlive the
    // drain below.
    OrbEvent("orb-1").Claim(
        true, [&](bool claimed) { ++(claimed ? trues : falses); }, [&](const std::exception_ptr& e) { error = MessageOf(e); });
    ASSERT_EQ(functions->calls.size(), 1u);
    EXPECT_EQ(functions->calls[0].method, "claimEvent");
    EXPECT_EQ(functions->calls[0].parameters, (nlohmann::json{{"eventId", "orb-1"}, {"dryRun", true}}));
    c.answer(functions->calls[0].answer);
    Engine::Services::Dispatcher().RunPending();
    EXPECT_EQ(trues, c.trueAnswers);
    EXPECT_EQ(falses, c.falseAnswers);
    EXPECT_EQ(error, c.error);
}

// A refusal is an ordinary answer of false. An answer of another type, such as the text "yes",
// goes to the error callback and is not read as true or false.
INSTANTIATE_TEST_SUITE_P(
    Answers, ClaimTest,
    ::testing::Values(
        ClaimCase{"claimed", [](const auto& a) { a.Respond(true); }, 1, 0, ""},
        ClaimCase{"refused", [](const auto& a) { a.Respond(false); }, 0, 1, ""},
        ClaimCase{"error", [](const auto& a) { a.Fail(std::make_exception_ptr(std::runtime_error("offline"))); }, 0, 0,
                  "offline"},
        ClaimCase{"notABoolean", [](const auto& a) { a.Respond("yes"); }, 0, 0, "claimEvent answered \"yes\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Collects the outcome of one score submission. The callbacks hold a pointer to this object, so it
// must stay in place until the answer has been delivered.
struct Submission {
    int groupIds = 0;
    int errors = 0;
    std::string groupId;
    std::string error;

    void Send(EventBase& event, int score) {
        event.SubmitScore(
            score,
            [this](const std::string& id) {
                ++groupIds;
                groupId = id;
            },
            [this](const std::exception_ptr& e) {
                ++errors;
                error = MessageOf(e);
            });
    }
};

TEST_F(EventBaseTest, aSecondSubmissionOfTheSameEventFailsAtOnceAlsoFromAReplacedObject) {
    const auto functions = ScriptedServerFunctions::Install();
    OrbEvent first("orb-1");
    Submission a;
    a.Send(first, 5);
    ASSERT_EQ(functions->calls.size(), 1u);
    EXPECT_EQ(functions->calls[0].parameters.at("eventId"), "orb-1");
    EXPECT_EQ(functions->calls[0].parameters.at("score"), 5);
    EXPECT_TRUE(functions->calls[0].parameters.at("submissionId").is_string());
    EXPECT_TRUE(first.submittingScore());

    OrbEvent replaced("orb-1");  // a later answer of the current event makes a new object
    // The new object sees the submission begun through the first one, so the mark belongs to the
    // event id and not to the object. Kept in the object, it would be lost with each new answer
    // and the score could be sent twice.
    EXPECT_TRUE(replaced.submittingScore());
    Submission b;
    b.Send(replaced, 3);
    // The refusal comes inside the call, without a drain, and no request is recorded for it.
    EXPECT_EQ(b.errors, 1);
    EXPECT_EQ(b.error, "Already submitting score!");
    EXPECT_EQ(functions->calls.size(), 1u) << "nothing was sent";

    OrbEvent other("orb-2");
    Submission c;
    c.Send(other, 1);
    EXPECT_EQ(functions->calls.size(), 2u) << "another event submits on its own";
}

TEST_F(EventBaseTest, theAnswerAndAnErrorBothClearTheMark) {
    const auto functions = ScriptedServerFunctions::Install();
    OrbEvent event("orb-1");
    Submission ok;
    ok.Send(event, 5);
    // Kept for comparison, as each submission carries an id of its own and the checks below follow
    // when that id changes.
    const auto firstId = functions->calls.at(0).parameters.at("submissionId");
    functions->calls.at(0).answer.Respond("group-7");
    Engine::Services::Dispatcher().RunPending();
    EXPECT_EQ(ok.groupId, "group-7");
    EXPECT_FALSE(event.submittingScore());
    // A success drops the stored id, so the next submission has to draw a new one.
    EXPECT_EQ(EventLocal::FindOrInitializeByEventId("orb-1").pendingSubmissionId(), "");

    Submission failed;
    failed.Send(event, 2);
    ASSERT_EQ(functions->calls.size(), 2u);
    const auto secondId = functions->calls.at(1).parameters.at("submissionId");
    EXPECT_NE(secondId, firstId) << "an answered submission's id is not used again";
    // A failure leaves open whether the server counted the score. The mark is cleared so that the
    // player can submit again, but the id is kept.
    functions->calls.at(1).answer.Fail(std::make_exception_ptr(std::runtime_error("down")));
    Engine::Services::Dispatcher().RunPending();
    EXPECT_EQ(failed.error, "down");
    EXPECT_FALSE(event.submittingScore());

    // The failed submission's id waits, stored, for its resend.
    Submission again;
    again.Send(event, 2);
    // Sending the same id again lets the server recognise a submission it has already counted.
    EXPECT_EQ(functions->calls.at(2).parameters.at("submissionId"), secondId);
    // The id is kept in the settings under the event's id, not just in memory.
    EXPECT_EQ(Engine::Services::Settings().GetString("EventLocal.orb-1.submissionId", ""), secondId);
}

TEST_F(EventBaseTest, aLostSubmissionResentAtTheMapEntryIsCountedOnce) {
    FakeEventServer::Options options;
    // Ten times the time-out set further down, so the answer to the win comes too late although
    // the server handles it.
    options.delay = 100ms;
    auto server = std::make_shared<FakeEventServer>(options);
    Database::ServerFunctions::Install(server);
    EventBase::UpdateCurrentEvents(true);
    server->WaitUntilIdle();
    ASSERT_TRUE(DrainUntil([] { return EventBase::currentEventsInitialized(); }));
    const auto orb = EventBase::currentOrbEvent();
    ASSERT_NE(orb, nullptr);
    // Shortened after the events have arrived, because with the fake's delay the queries for them
    // would time out too.
    Database::ServerFunctions::SetCallTimeout(10ms);

    // The win sends 5 orbs; the server counts them but the answer comes after the time-out.
    auto& local = EventLocal::FindOrInitializeByEventId(orb->id());
    Submission win;
    win.Send(*orb, 5);
    ASSERT_TRUE(DrainUntil([&] { return win.errors > 0; }));
    local.SetUnsubmittedScore(local.unsubmittedScore() + 5);  // the win keeps its orbs for later
    local.Save();
    // Lets the server finish with the first submission before the resend, so that the second one
    // really meets a score already counted.
    server->WaitUntilIdle();

    // Long enough for the delayed answer, so the resend succeeds this time.
    Database::ServerFunctions::SetCallTimeout(5s);
    Submission mapEntry;
    // Sends the 5 orbs kept by the win. As the first submission failed on this side, its stored id
    // goes out with them again.
    mapEntry.Send(*orb, local.unsubmittedScore());
    server->WaitUntilIdle();
    ASSERT_TRUE(DrainUntil([&] { return mapEntry.groupIds > 0; }));
    EXPECT_EQ(mapEntry.groupId, orb->id() + "-group");
    const int counted =
        EventGroupScore::FindOrInitializeByGroupIdAndUserId(mapEntry.groupId, FakeEventServer::PLAYER_USER_ID).score;
    // The server got 5 orbs twice under one id, so the group score stays at 5. Counted as two
    // submissions it would be 10.
    EXPECT_EQ(counted, 5);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model::Events
