// The orb event behind the level screen: which levels collect orbs, and a won level's orbs
// submitted over scripted server functions, kept as unsubmitted until the server took them.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Services/Clock.h"
#include "Engine/Services/Services.h"
#include "Game/Model/Levels/BoardTestSupport.h"
#include "Game/View/GameLevelScreenServices.h"
#include "Map/Model/MapModel.h"
#include "Shared/Model/Events/EventBase.h"
#include "Shared/Model/Events/EventLocal.h"
#include "Shared/Model/Events/EventMember.h"
#include "Shared/Model/Events/OrbEvent.h"
#include "Shared/Model/Events/ScriptedServerFunctions.h"

namespace Tavorin::Tessaro::Game::View {
namespace {

using namespace Shared::Model::Events;
using namespace std::chrono_literals;

// SetUp makes this the map's current level, so a level collects or submits as the current one when
// it carries the number 60.
constexpr int CURRENT_MAP_LEVEL = 60;
const char* const EVENT_ID = "cup";

// Puts a fake clock and scripted server functions under the real event classes. A test first calls
// AnswerOrbEvent to settle which event runs, then Join if the player is to be a member, and then
// asks the services. The order matters, as AnswerOrbEvent empties the list of recorded calls.
class OrbEventLevelServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Services::SetClock(clock);
        Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(CURRENT_MAP_LEVEL);
        functions = ScriptedServerFunctions::Install();
    }

    // The server's orb event, started an hour ago and ending `endsIn` from now, results ten minutes later.
    void AnswerOrbEvent(std::optional<std::chrono::seconds> endsIn) {
        // The update makes the getCurrentEvent calls that the loop below answers, told apart by
        // their event type.
        EventBase::UpdateCurrentEvents(true);
        const std::int64_t now = Engine::ToUnixMilliseconds(clock->UtcNow());
        for (auto& call : functions->calls) {
            if (call.method != "getCurrentEvent" || call.answer.answered()) continue;
            // Null is the answer for no event: other event types get it in each test, and the orb
            // type gets it when `endsIn` is empty.
            if (call.parameters.at("eventType") != "Orb" || !endsIn) {
                call.answer.Respond(nullptr);
                continue;
            }
            // A negative `endsIn` gives an event already over. With -5min it ended 300000 ms ago
            // and its results are due in another 300000 ms; with -20min the results were due ten
            // minutes ago.
            const std::int64_t ends = now + std::chrono::duration_cast<std::chrono::milliseconds>(*endsIn).count();
            call.answer.Respond({{"type", "Orb"},      {"id", EVENT_ID},     {"active", true},
                                 {"startsAt", now - 3600000}, {"endsAt", ends}, {"joinEndsAt", ends},
                                 {"resultsAt", ends + 600000}, {"blocksUntil", ends}, {"maxGroupSize", 10}});
        }
        // Runs what the answers left on the dispatcher, so the event is known before the test goes
        // on.
        Engine::Services::Dispatcher().RunPending();
        // From here the list holds just what the test itself causes, which lets tests expect
        // exactly one call, or none.
        functions->calls.clear();
    }

    // The orbs are written straight into the level, so no test has to play it to have some
    // collected.
    static std::unique_ptr<Model::Levels::Level> MapLevel(int number, int collectedOrbs = 0) {
        auto level = Model::Levels::Testing::MakeLevel({{"F F"}, {"s s"}}, "", "[]", "Map", number);
        level->collectedOrbs = collectedOrbs;
        return level;
    }

    // Sets the membership locally, without a server call. The event id may differ from EVENT_ID,
    // and an empty group id means a member who has no group yet.
    static EventMember& Join(const std::string& eventId, std::optional<std::string> groupId) {
        auto& member = EventMember::FindOrInitialize<OrbEvent>();
        member.eventId = eventId;
        member.groupId = std::move(groupId);
        return member;
    }

    // Looks the record up by event id on each call, so it reads what the services last wrote
    // there.
    static int Unsubmitted() { return EventLocal::FindOrInitializeByEventId(EVENT_ID).unsubmittedScore(); }

    std::shared_ptr<Engine::FakeClock> clock = std::make_shared<Engine::FakeClock>();
    std::shared_ptr<ScriptedServerFunctions> functions;
    // Constructed with the fixture, before SetUp installs the clock and the scripted functions.
    GameLevelScreenServices services;
};

// --- which levels collect ------------------------------------------------------------------

struct CollectCase {
    // Becomes part of the test's name, so it must be unique in the suite and made of letters,
    // digits or underscores.
    const char* name;
    std::optional<std::chrono::seconds> endsIn;  // none: no orb event
    bool introShown;
    int levelNumber;
    bool collects;
};

// Lets GoogleTest show the case's name in a failure instead of the struct's raw bytes.
void PrintTo(const CollectCase& c, std::ostream* os) { *os << c.name; }

class OrbCollectingTest : public OrbEventLevelServicesTest, public ::testing::WithParamInterface<CollectCase> {};

TEST_P(OrbCollectingTest, onlyTheCurrentMapLevelOfARunningEventWhoseIntroWasSeenCollects) {
    const auto& c = GetParam();
    AnswerOrbEvent(c.endsIn);
    // Set on the local record, which is separate from the event the server sent.
    EventLocal::FindOrInitializeByEventId(EVENT_ID).introShown = c.introShown;
    EXPECT_EQ(services.CollectsOrbs(*MapLevel(c.levelNumber)), c.collects);
}

// The first case meets every condition, and each of the others changes one value of it, so a
// failure points to the condition that broke. The earlier level is number 59.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrbCollectingTest,
    ::testing::Values(CollectCase{"running", 2h, true, CURRENT_MAP_LEVEL, true},
                      CollectCase{"introNotSeen", 2h, false, CURRENT_MAP_LEVEL, false},
                      CollectCase{"anEarlierLevel", 2h, true, CURRENT_MAP_LEVEL - 1, false},
                      CollectCase{"ended", -5min, true, CURRENT_MAP_LEVEL, false},
                      CollectCase{"noEvent", std::nullopt, true, CURRENT_MAP_LEVEL, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- submitting ----------------------------------------------------------------------------

TEST_F(OrbEventLevelServicesTest, aWonLevelSendsItsOrbsWithThoseLeftUnsubmittedAndKeepsThemUntilTheAnswer) {
    AnswerOrbEvent(2h);
    Join(EVENT_ID, "g7");
    auto& local = EventLocal::FindOrInitializeByEventId(EVENT_ID);
    // Three orbs left from before; with the five of this level the submission has to carry 3 + 5 =
    // 8.
    local.SetUnsubmittedScore(3);
    std::string groupId;
    std::string answered;
    ASSERT_TRUE(services.SubmitOrbs(*MapLevel(CURRENT_MAP_LEVEL, 5), groupId,
                                    [&](const std::string& id) { answered = id; }, [](const std::string&) {}));
    // Filled in by the time SubmitOrbs returns, while the answer's group id comes later through
    // the callback.
    EXPECT_EQ(groupId, "g7") << "the group before the submission";
    ASSERT_EQ(functions->calls.size(), 1u);
    EXPECT_EQ(functions->calls[0].method, "submitEventScore");
    EXPECT_EQ(functions->calls[0].parameters.at("score"), 8);
    EXPECT_EQ(Unsubmitted(), 8) << "kept while the answer is on its way";

    // The answer reaches the callback once the dispatcher has run, and the kept score drops to 0
    // with it.
    functions->calls[0].answer.Respond("g7");
    Engine::Services::Dispatcher().RunPending();
    EXPECT_EQ(answered, "g7");
    EXPECT_EQ(Unsubmitted(), 0);
}

TEST_F(OrbEventLevelServicesTest, aFailedSubmissionKeepsTheOrbsForTheNextMapEntry) {
    AnswerOrbEvent(2h);
    Join(EVENT_ID, std::nullopt);
    // Starts with text in it to show that SubmitOrbs overwrites the id with an empty one when the
    // member has no group.
    std::string groupId = "stale";
    std::string error;
    ASSERT_TRUE(services.SubmitOrbs(*MapLevel(CURRENT_MAP_LEVEL, 4), groupId, [](const std::string&) {},
                                    [&](const std::string& e) { error = e; }));
    EXPECT_EQ(groupId, "") << "no group yet";
    // `at` throws if no call was made, where an index would read past the end.
    functions->calls.at(0).answer.Fail(std::make_exception_ptr(std::runtime_error("offline")));
    Engine::Services::Dispatcher().RunPending();
    EXPECT_EQ(error, "offline");
    // Nothing was left from before, so the level's four orbs are the whole kept score after the
    // failure.
    EXPECT_EQ(Unsubmitted(), 4);
}

struct NoSubmitCase {
    const char* name;
    std::optional<std::chrono::seconds> endsIn;
    const char* memberEventId;  // null: no membership
    int collectedOrbs;
};

void PrintTo(const NoSubmitCase& c, std::ostream* os) { *os << c.name; }

// Shares the fixture but has its own suite, because its cases carry a membership and an orb count.
class OrbNotSubmittedTest : public OrbEventLevelServicesTest, public ::testing::WithParamInterface<NoSubmitCase> {};

TEST_P(OrbNotSubmittedTest, sendsNothingAndKeepsNothing) {
    const auto& c = GetParam();
    AnswerOrbEvent(c.endsIn);
    if (c.memberEventId) Join(c.memberEventId, "g1");
    std::string groupId;
    EXPECT_FALSE(services.SubmitOrbs(*MapLevel(CURRENT_MAP_LEVEL, c.collectedOrbs), groupId, [](const std::string&) {},
                                     [](const std::string&) {}));
    EXPECT_TRUE(functions->calls.empty());
    // The orbs of a refused submission are not put aside either: four of the five cases collect 5,
    // and the score still reads 0.
    EXPECT_EQ(Unsubmitted(), 0);
}

// Each case lacks one thing a submission needs. "resultsDue" ended 20 minutes ago with results ten
// minutes after the end, so they have been due for ten minutes. "noOrbs" has nothing collected and
// nothing left over to send.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrbNotSubmittedTest,
    ::testing::Values(NoSubmitCase{"noEvent", std::nullopt, EVENT_ID, 5}, NoSubmitCase{"noMembership", 2h, nullptr, 5},
                      NoSubmitCase{"anotherEventsMembership", 2h, "old-cup", 5},
                      NoSubmitCase{"resultsDue", -20min, EVENT_ID, 5}, NoSubmitCase{"noOrbs", 2h, EVENT_ID, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tavorin::Tessaro::Game::View
