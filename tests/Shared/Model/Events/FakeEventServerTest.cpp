/*
 * Drives the fake event server through asynchronous calls and checks its schedule, claims, score
 * submissions, state file and desktop modes. A test installs a server as the current
 * ServerFunctions and sends requests through SyncDatabase; the answers reach the callbacks when
 * the main thread's queue is drained. The server also updates EventMember, EventGroupScore and
 * PublicProfile records, which the tests read after the reply. Time comes from a fake clock, so
 * advancing it moves the schedule and the rivals' scores without waiting.
 */
#include "Shared/Model/Events/FakeEventServer.h"
#include "Shared/Model/Events/FakeEventServerState.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <set>

#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/Database/PublicProfile.h"
#include "Shared/Model/Database/SyncDatabase.h"
#include "Shared/Model/Events/EventGroupScore.h"
#include "Shared/Model/Events/EventMember.h"
#include "Shared/Model/Events/LevelEvent.h"
#include "Shared/Model/Events/OrbEvent.h"
#include "Shared/Model/Events/RankedEventGroupScore.h"
#include "Shared/Model/Events/ScriptedServerFunctions.h"
#include "TestSupport/ExpectedErrorLog.h"
#include "TestSupport/TempDirectory.h"

namespace Tavorin::Tessaro::Shared::Model::Events {
namespace {

using namespace std::chrono_literals;
using Database::ServerFunctions;
using Database::SyncDatabase;

// Both callbacks set `answered`; after an error `response` stays null, and after a success `error`
// stays empty.
struct Reply {
    bool answered = false;
    nlohmann::json response;
    std::string error;
};

// Tests that need other options build the server themselves and must then set `server` as well as
// install it, because Call waits on that member.
class FakeEventServerTest : public ::testing::Test {
protected:
    // The clock must be in place before a server starts, since a fresh state takes its first run
    // from it.
    void SetUp() override { Engine::Services::SetClock(clock); }

    std::shared_ptr<FakeEventServer> Start(std::filesystem::path stateFile = {},
                                           FakeEventServer::Mode mode = FakeEventServer::Mode::Scheduled) {
        FakeEventServer::Options options;
        options.mode = mode;
        options.stateFile = std::move(stateFile);
        server = std::make_shared<FakeEventServer>(options);
        ServerFunctions::Install(server);
        return server;
    }

    // Makes the asynchronous call look synchronous: it sends the request, waits until the server
    // has finished its work, then runs the main thread's queue until one callback has fired.
    // DrainUntil gives up after five seconds, which fails the test and returns an unanswered
    // reply.
    Reply Call(const std::string& method, const nlohmann::json& parameters) {
        // Shared with both callbacks, so an answer that arrives after the wait has given up still
        // writes to a live object.
        auto reply = std::make_shared<Reply>();
        SyncDatabase::instance().Call(
            method, parameters,
            [reply](const nlohmann::json& response) {
                reply->answered = true;
                reply->response = response;
            },
            [reply](const std::exception_ptr& error) {
                reply->answered = true;
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& e) {
                    reply->error = e.what();
                }
            });
        server->WaitUntilIdle();
        EXPECT_TRUE(DrainUntil([&] { return reply->answered; }));
        return *reply;
    }

    // Empty when no event of that type is current; an error also leaves the response null and so
    // reads as empty.
    std::string CurrentId(const std::string& type) {
        const auto reply = Call("getCurrentEvent", {{"eventType", type}});
        return reply.response.is_null() ? "" : reply.response.at("id").get<std::string>();
    }

    // Kept for the whole test, so a second server started in it sees the time go on.
    std::shared_ptr<Engine::FakeClock> clock = std::make_shared<Engine::FakeClock>();
    std::shared_ptr<FakeEventServer> server;
};

struct ScheduleCase {
    const char* name;
    std::chrono::minutes after;
    const char* level;  // prefix of the current level event's id, or empty
    bool orb;
};

class FakeEventScheduleTest : public FakeEventServerTest, public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(FakeEventScheduleTest, runsSpringThenWinterBesideOneOrbEvent) {
    const auto& c = GetParam();
    Start();
    // Event ids end in the first run as whole Unix seconds: a first run at 5000 ms would give
    // "orb-5".
    const auto suffix = std::to_string(Engine::ToUnixMilliseconds(server->firstRunAt()) / 1000);
    clock->Advance(c.after);
    // An empty prefix means that no level event is expected, so the suffix is left out too.
    EXPECT_EQ(CurrentId("Level"), *c.level ? std::string(c.level) + suffix : "");
    EXPECT_EQ(CurrentId("Orb"), c.orb ? "orb-" + suffix : "");
}

// The orb event ends at 48 h and has its results at 48 h 30 min, so 48 h 15 min still finds it and
// 72 h 30 min does not. Spring ends at 72 h but is still current half an hour later; one minute
// past 73 h winter has taken its place, and one minute past 146 h nothing is left.
INSTANTIATE_TEST_SUITE_P(
    Times, FakeEventScheduleTest,
    ::testing::Values(ScheduleCase{"firstRun", 0min, "level-spring-", true},
                      ScheduleCase{"orbWaitingForResults", 48h + 15min, "level-spring-", true},
                      ScheduleCase{"springEndedStillCurrent", 72h + 30min, "level-spring-", false},
                      ScheduleCase{"winter", 73h + 1min, "level-winter-", false},
                      ScheduleCase{"afterWinter", 146h + 1min, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FakeEventServerTest, theAnswersReadAsEventsOfTheirClass) {
    Start();
    const auto level = Call("getCurrentEvent", {{"eventType", "Level"}}).response;
    LevelEvent event(level.at("id").get<std::string>());
    // The raw answer is read by the event class itself, so the server's fields and the class's
    // reading of them are checked together.
    event.InitFromRemote(level);
    EXPECT_EQ(event.levelEventType, "Spring");
    EXPECT_EQ(event.giftType, "Spring");
    EXPECT_TRUE(event.supported());
    EXPECT_TRUE(event.running());
    EXPECT_EQ(event.endsAt - event.startsAt, 72h);

    const auto orbAnswer = Call("getCurrentEvent", {{"eventType", "Orb"}}).response;
    OrbEvent orb(orbAnswer.at("id").get<std::string>());
    orb.InitFromRemote(orbAnswer);
    EXPECT_EQ(orb.endsAt - orb.startsAt, 48h);
    EXPECT_EQ(orb.resultsAt - orb.endsAt, 30min);
}

TEST_F(FakeEventServerTest, aClaimSucceedsOncePerEventAlsoAcrossARestart) {
    TestSupport::TempDirectory folder;
    // In a data folder that a fresh install has not made yet.
    const auto file = folder.path() / "data" / FakeEventServer::STATE_FILE_NAME;
    Start(file);
    const auto id = CurrentId("Level");
    // A dry run asks whether a claim would succeed without making it; if it did claim, the next
    // call would answer false.
    EXPECT_EQ(Call("claimEvent", {{"eventId", id}, {"dryRun", true}}).response, true);
    EXPECT_EQ(Call("claimEvent", {{"eventId", id}, {"dryRun", false}}).response, true);
    EXPECT_EQ(Call("claimEvent", {{"eventId", id}, {"dryRun", false}}).response, false);
    // The test creates no member record, so this one must have been made by the server's answers.
    ASSERT_NE(EventMember::Find<LevelEvent>(), nullptr);
    EXPECT_TRUE(EventMember::Find<LevelEvent>()->claimed);
    EXPECT_EQ(Call("claimEvent", {{"eventId", "nope"}, {"dryRun", false}}).error, "Fake event server: unknown event nope");

    // Both pointers to the first server are dropped before the second one reads the same file, as
    // after a restart of the program.
    server.reset();
    ServerFunctions::Install(nullptr);
    // Ids carry the first run in seconds, so a state begun anew an hour later would give another
    // id.
    clock->Advance(1h);
    Start(file);
    EXPECT_EQ(CurrentId("Level"), id) << "the schedule keeps its first run";
    EXPECT_EQ(Call("claimEvent", {{"eventId", id}, {"dryRun", true}}).response, false);
}

TEST_F(FakeEventServerTest, aDroppedClaimFailsWithoutClaimingAndTheNextOneGoesThrough) {
    FakeEventServer::Options options;
    options.droppedClaims = 1;
    server = std::make_shared<FakeEventServer>(options);
    ServerFunctions::Install(server);
    const auto id = CurrentId("Orb");
    // This earlier call must not use up the single drop, which is meant for the claim.
    ASSERT_FALSE(id.empty()) << "the other calls are answered";
    const auto dropped = Call("claimEvent", {{"eventId", id}, {"dryRun", false}});
    EXPECT_EQ(dropped.error, "Fake event server: the connection dropped");
    EXPECT_TRUE(dropped.response.is_null());
    EXPECT_EQ(Call("claimEvent", {{"eventId", id}, {"dryRun", false}}).response, true) << "nothing was claimed before";
    EXPECT_EQ(Call("claimEvent", {{"eventId", id}, {"dryRun", false}}).response, false);
}

TEST_F(FakeEventServerTest, aBrokenStateFileStartsOverWithAnError) {
    TestSupport::ExpectedErrorLog expectedErrors;
    TestSupport::TempDirectory folder;
    const auto file = folder.path() / "state.json";
    // The temporary stream closes at the end of the statement, so the whole text is written before
    // the server reads it.
    std::ofstream(file) << "{ not json";
    CapturedLog log;
    Start(file);
    EXPECT_EQ(log.CountContaining("FakeEventServer: Starting over, the state is broken"), 1);
    EXPECT_EQ(server->firstRunAt(), clock->UtcNow());
    // The fresh state has replaced the broken text as soon as Start returns, before any call is
    // made.
    const auto saved = nlohmann::json::parse(std::ifstream(file));
    EXPECT_EQ(saved.at("firstRunAt"), Engine::ToUnixMilliseconds(clock->UtcNow()));
}

TEST_F(FakeEventServerTest, aStateFileTooLargeOrHoldingNumbersNoStateHoldsStartsOverWithItsReason) {
    TestSupport::TempDirectory folder;
    const auto file = folder.path() / "state.json";
    // The JSON cases share this valid tail, so only the number under test can be the reason for
    // the refusal.
    const std::string claimed = R"("claimedEventIds": [], "countedBySubmissionId": {})";
    // 1e999 is beyond the range of a double, and -5 lies before 1970. 4294967297 is 2^32 + 1,
    // which would turn into 1 if it were cut to 32 bits.
    const std::pair<std::string, std::string> cases[] = {
        {"/dev/zero", "/dev/zero holds more than the 1048576 bytes it may hold"},
        {R"({"firstRunAt": 1e999, "scoreByEventId": {}, )" + claimed + "}", "a number too large to read"},
        {R"({"firstRunAt": -5, "scoreByEventId": {}, )" + claimed + "}", "firstRunAt is no time"},
        {R"({"firstRunAt": 5, "scoreByEventId": {"orb": 4294967297}, )" + claimed + "}", "scoreByEventId holds 4294967297"},
        {R"({"firstRunAt": 5, "scoreByEventId": {"orb": -3}, )" + claimed + "}", "scoreByEventId holds -3"},
    };
    for (const auto& [text, reason] : cases) {
        std::filesystem::path path = file;
        // This case names a path instead of a file's content; the device yields zeros without end,
        // so Load has to stop at its limit.
        if (text == "/dev/zero") path = text;
        else std::ofstream(file) << text;
        std::string problem;
        const auto state = FakeEventServerState::Load(path, clock->UtcNow(), problem);
        EXPECT_NE(problem.find(reason), std::string::npos) << text << ": " << problem;
        // Load returns a usable state even when it reports a problem: the first run is now and no
        // scores are held.
        EXPECT_EQ(state.firstRunAt, clock->UtcNow()) << text;
        EXPECT_TRUE(state.scoreByEventId.empty()) << text;
    }
}

// A state path naming a device (--event-server /dev/zero) was read within its cap, then
// replaced by the fresh state's file; a socket stands in for the device here.
TEST_F(FakeEventServerTest, aStatePathThatIsNoFileIsNeitherReadNorReplacedAndTheStateLivesForTheRun) {
    TestSupport::ExpectedErrorLog expectedErrors;
    TestSupport::TempDirectory folder;
    const auto path = folder.path() / "state.socket";
    const int socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socketFd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address starts zeroed and its last byte is never copied to, so the path stays
    // terminated.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    // Binding creates the socket at the path, which gives an existing entry that is no regular
    // file.
    ASSERT_EQ(bind(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    std::string problem;
    // Save is first tried directly, to check its own refusal and text apart from what the server
    // logs.
    EXPECT_FALSE(FakeEventServerState{}.Save(path, problem));
    EXPECT_EQ(problem, path.string() + " is not a file; the state is not written over it");
    {
        CapturedLog log;
        Start(path);
        const auto id = CurrentId("Level");
        EXPECT_EQ(Call("claimEvent", {{"eventId", id}, {"dryRun", false}}).response, true);
        EXPECT_EQ(Call("claimEvent", {{"eventId", id}, {"dryRun", false}}).response, false) << "kept in memory";
        EXPECT_TRUE(log.Has(Engine::LogLevel::Error,
                            "FakeEventServer: Starting over, " + path.string() +
                                " is not a file: the state is kept for this run only and that path is left as it is"));
        // The claim changes the state after the start, so a report at every save would count more
        // than one.
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1) << "said once, not at every save";
    }
    EXPECT_TRUE(std::filesystem::is_socket(path));
    // A refused save must not leave its new file beside the path either.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".new"));
    close(socketFd);
}

// A submission id counts only by what is new in it: "s1" brings 4, then 0, then 2, and "s2" brings
// 3, which makes the 9 expected below.
TEST_F(FakeEventServerTest, submissionsJoinTheOrbGroupAndEachIdCountsOnce) {
    Start();
    const auto id = CurrentId("Orb");
    ASSERT_NE(EventMember::Find<OrbEvent>(), nullptr);
    EXPECT_EQ(EventMember::Find<OrbEvent>()->groupId, std::nullopt) << "no group before the first orbs";

    clock->Advance(10h);
    const auto groupId = Call("submitEventScore", {{"eventId", id}, {"score", 4}, {"submissionId", "s1"}}).response;
    EXPECT_EQ(groupId, id + "-group");
    Call("submitEventScore", {{"eventId", id}, {"score", 4}, {"submissionId", "s1"}});  // resent
    Call("submitEventScore", {{"eventId", id}, {"score", 6}, {"submissionId", "s1"}});  // resent with 2 more
    Call("submitEventScore", {{"eventId", id}, {"score", 3}, {"submissionId", "s2"}});
    EXPECT_EQ(EventMember::Find<OrbEvent>()->groupId, groupId.get<std::string>());

    const auto ranking = EventGroupScore::FindAllByGroupIdRanked(groupId, FakeEventServer::PLAYER_USER_ID);
    // The player and nine rivals.
    ASSERT_EQ(ranking.size(), 10u);
    EXPECT_EQ(EventGroupScore::FindOrInitializeByGroupIdAndUserId(groupId, FakeEventServer::PLAYER_USER_ID).score, 9);
    EXPECT_EQ(ranking.front().eventGroupScore->userId, "Mira");
    EXPECT_EQ(ranking.front().eventGroupScore->score, 70) << "seven orbs an hour for ten hours";
    // Each rival comes with a profile to show in the ranking; the player's own is left alone.
    std::set<int> avatars;
    for (const auto& ranked : ranking) {
        const std::string& userId = ranked.eventGroupScore->userId;
        const auto& profile = Database::PublicProfile::FindOrInitialize(userId);
        if (userId == FakeEventServer::PLAYER_USER_ID) {
            EXPECT_EQ(profile.name(), "");
            continue;
        }
        EXPECT_EQ(profile.name(), userId);
        avatars.insert(profile.avatarId());
    }
    EXPECT_EQ(avatars.size(), Database::PublicProfile::RANDOM_AVATAR_IDS.size()) << "told apart by their avatars too";
    EXPECT_FALSE(avatars.contains(Database::PublicProfile::AVATAR_ID_DEFAULT));

    clock->Advance(40h);  // the curve stops at the event's end
    // The answer is not used: the call gives the server the chance to bring the scores up to the
    // new time. 50 hours have passed but only 48 count, so Mira has 7 * 48 = 336.
    CurrentId("Orb");
    EXPECT_EQ(EventGroupScore::FindOrInitializeByGroupIdAndUserId(groupId, "Mira").score, 7 * 48);

    EXPECT_FALSE(Call("submitEventScore", {{"eventId", CurrentId("Level")}, {"score", 1}}).error.empty())
        << "a level event takes no score";
}

// A schedule in memory that began a day ago: both events still run, the rivals have a day's orbs.
TEST_F(FakeEventServerTest, aStateInMemoryCanBeginPartOfTheWayIntoItsEvents) {
    FakeEventServer::Options options;
    options.firstRunAt = clock->UtcNow() - 24h;
    server = std::make_shared<FakeEventServer>(options);
    ServerFunctions::Install(server);
    const auto orb = Call("getCurrentEvent", {{"eventType", "Orb"}}).response;
    ASSERT_FALSE(orb.is_null());
    EXPECT_EQ(orb.at("startsAt").get<std::int64_t>(), Engine::ToUnixMilliseconds(clock->UtcNow() - 24h));
    EXPECT_FALSE(Call("getCurrentEvent", {{"eventType", "Level"}}).response.is_null());
    const std::string id = orb.at("id").get<std::string>();
    // The call carries no submission id, and the score is still accepted.
    const auto groupId = Call("submitEventScore", {{"eventId", id}, {"score", 5}}).response.get<std::string>();
    // Mira's 7 * 24 = 168 orbs come from the time since the first run, though this server has only
    // just started.
    EXPECT_EQ(EventGroupScore::FindOrInitializeByGroupIdAndUserId(groupId, "Mira").score, 7 * 24);
}

// The argument is a mode word or the path of a state file: "offline" leaves nothing installed,
// "silent" installs a server whose calls go unanswered, and the path here gets a state file at
// once.
TEST_F(FakeEventServerTest, theDesktopModesInstallTheirServerFunctions) {
    FakeEventServer::InstallForDesktop("offline");
    EXPECT_EQ(ServerFunctions::installed(), nullptr);

    TestSupport::TempDirectory folder;
    const auto file = folder.path() / "mine.json";
    FakeEventServer::InstallForDesktop(file.string());
    EXPECT_NE(std::dynamic_pointer_cast<FakeEventServer>(ServerFunctions::installed()), nullptr);
    EXPECT_TRUE(std::filesystem::exists(file));

    FakeEventServer::InstallForDesktop("silent");
    // Keeps the test from sitting out the normal wait before the missing answer turns into an
    // error.
    ServerFunctions::SetCallTimeout(20ms);
    // Call waits on `server`, so the installed instance has to be fetched first.
    server = std::dynamic_pointer_cast<FakeEventServer>(ServerFunctions::installed());
    ASSERT_NE(server, nullptr);
    const auto reply = Call("getCurrentEvent", {{"eventType", "Orb"}});
    EXPECT_NE(reply.error.find("did not answer within"), std::string::npos) << reply.error;
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model::Events
