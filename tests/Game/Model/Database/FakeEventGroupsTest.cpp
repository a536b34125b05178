// The desktop fake event server's writes into the cloud database, called as the game calls
// the functions: asking joins the running events, the first orbs put the player in a group of
// rivals with profiles, later orbs add up, claims follow the event's end, and calls that do
// not read as the protocol's fields are refused without a write.
#include "FakeEventGroups.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "CloudTestBench.h"
#include "FakeRealtimeDatabase.h"
#include "Game/Model/Database/CloudFunctions.h"
#include "Game/Model/Database/IdentityClient.h"

namespace Tavorin::Tessaro::Game::Model::Database {
namespace {

using Shared::Model::Database::ServerAnswer;
using Tools::FakeServices::FakeEventGroups;
using Tools::FakeServices::FakeRealtimeDatabase;
using namespace std::chrono_literals;

// Drives the fake event server through real callable-function requests and checks what it leaves
// in the fake database. The fixture signs a player in and keeps the uid; `Call` sends one request
// and returns a `Reply`, where a missing result means the call was refused. `groups` answers
// behind the bench's functions fake and writes to `database`, which the tests read directly. Tests
// ask for the current event first, because that writes the membership record that later checks
// read, and use `EndEvent` to move an event on to its next phase.
struct Reply {
    std::optional<nlohmann::json> result;
    std::string error;
};

class FakeEventGroupsTest : public ::testing::Test {
protected:
    FakeEventGroupsTest() {
        client.SignOut();
        std::optional<IdentityClient::Result> signedIn;
        client.SignInAnonymously([&](const IdentityClient::Result& r) { signedIn = r; });
        EXPECT_TRUE(CloudTestBench::PumpUntil([&] { return signedIn.has_value(); }));
        // Stays empty when the sign-in left no user, since every database path below would be
        // wrong without a uid; the first test asserts on it.
        uid = client.currentUser() ? client.currentUser()->localId : "";
    }
    void TearDown() override { EXPECT_TRUE(CloudTestBench::Settle()); }

    // Blocks until one of the two callbacks has run. It does not settle afterwards as `TearDown`
    // does, so it checks only the first answer and not whether another follows.
    Reply Call(const std::string& method, const nlohmann::json& data) {
        Reply reply;
        // A flag of its own is needed because an error with an empty message would leave `reply`
        // looking as if nothing had arrived.
        bool answered = false;
        const auto answer = ServerAnswer::Start(
            method,
            [&](const nlohmann::json& response) {
                reply.result = response;
                answered = true;
            },
            [&](const std::exception_ptr& error) {
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& e) {
                    reply.error = e.what();
                }
                answered = true;
            },
            20s);
        functions.Call(method, data, answer);
        EXPECT_TRUE(CloudTestBench::PumpUntil([&] { return answered; }, 30s));
        return reply;
    }
    std::string OrbId() const { return groups.Event("Orb")["id"].get<std::string>(); }
    // There is one membership record per player and event type, so joining the Orb event leaves
    // the Level record alone.
    nlohmann::json Member(const std::string& type) const { return database.Value("eventMembers/" + uid + "/" + type); }

    // `groups` works on the functions fake and the database, so both must be built before it and
    // outlive it. Note the two names: `bench.functions` is the fake server, while `functions` is
    // the client that calls it.
    CloudTestBench bench;
    FakeRealtimeDatabase database{bench.certificates, FakeRealtimeDatabase::RepositoryRules()};
    FakeEventGroups groups{bench.functions, database};
    IdentityClient client{bench.Settings()};
    CloudFunctions functions{bench.Settings().functionsUrl, client};
    std::string uid;
};

TEST_F(FakeEventGroupsTest, askingJoinsTheRunningEventsWithoutAGroupAndTheFirstOrbsGroupThePlayerWithRivals) {
    ASSERT_FALSE(uid.empty());
    for (const char* type : {"Level", "Orb"}) {
        const auto reply = Call("getCurrentEvent", {{"eventType", type}});
        ASSERT_TRUE(reply.result) << reply.error;
        EXPECT_EQ((*reply.result)["type"], type);
        // Comparing the whole object also proves that no `groupId` is there yet; a check of single
        // fields would miss one.
        EXPECT_EQ(Member(type), (nlohmann::json{{"eventId", (*reply.result)["id"]}, {"claimed", false}})) << type;
    }
    EXPECT_TRUE(database.Value("eventGroupScores").is_null()) << "no group before the first orbs";

    const auto first = Call("submitEventScore", {{"eventId", OrbId()}, {"score", 5}});
    ASSERT_TRUE(first.result) << first.error;
    const std::string groupId = first.result->get<std::string>();
    EXPECT_EQ(groupId, FakeEventGroups::GroupIdOf(OrbId()));
    EXPECT_EQ(Member("Orb")["groupId"], groupId);
    const auto group = database.Value("eventGroupScores/" + groupId);
    // The extra entry is the player, stored under the uid beside the rivals.
    ASSERT_EQ(group.size(), static_cast<std::size_t>(FakeEventGroups::DEFAULT_RIVALS + 1));
    EXPECT_EQ(group[uid]["score"], 5);
    // Rivals are numbered from 1, and both id and score follow from the number, so the expected
    // values can be worked out here.
    for (int i = 1; i <= FakeEventGroups::DEFAULT_RIVALS; ++i) {
        const std::string rival = FakeEventGroups::RivalId(i);
        EXPECT_EQ(group[rival]["score"], FakeEventGroups::RivalScore(i));
        const auto profile = database.Value("publicProfiles/" + rival);
        EXPECT_TRUE(profile["name"].is_string() && !profile["name"].get<std::string>().empty()) << rival;
        const int avatar = profile["avatarId"].get<int>();
        EXPECT_TRUE(avatar == 0 || (avatar >= 4 && avatar <= 10)) << rival << " has avatar " << avatar << ", which the game does not ship";
    }

    const auto second = Call("submitEventScore", {{"eventId", OrbId()}, {"score", 7}});
    ASSERT_TRUE(second.result) << second.error;
    // 5 from the first submission plus 7 makes 12, read under the same group id, so the second
    // submission did not move the player to another group.
    EXPECT_EQ(database.Value("eventGroupScores/" + groupId + "/" + uid + "/score"), 12) << "scores add up";
    EXPECT_EQ(database.Value("eventGroupScores/" + groupId).size(), group.size()) << "the rivals are seeded once";
}

// `name` becomes the end of the generated test name, so it must be unique and made of letters and
// digits only.
struct RefusedSubmission {
    const char* name;
    nlohmann::json data;
};

// Each case gets a fresh fixture, with its own signed-in player and database, so no case sees
// another's writes.
class FakeEventGroupsRefusalTest : public FakeEventGroupsTest, public ::testing::WithParamInterface<RefusedSubmission> {};

TEST_P(FakeEventGroupsRefusalTest, aSubmissionThatIsNotWhatItsFieldsMeanIsRefusedAndWritesNothing) {
    Call("getCurrentEvent", {{"eventType", "Orb"}});
    // Taken after joining, so the snapshot already holds the membership and any later difference
    // comes from the refused submission.
    const auto before = database.Tree();
    nlohmann::json data = GetParam().data;
    // The parameters are built before any fixture exists, so they carry "<orb>" where the running
    // event's id belongs. The object check comes first because one case sends an array, and
    // indexing that by key would throw.
    if (data.is_object() && data.contains("eventId") && data["eventId"] == "<orb>") data["eventId"] = OrbId();
    const auto reply = Call("submitEventScore", data);
    EXPECT_FALSE(reply.result) << GetParam().name;
    EXPECT_FALSE(reply.error.empty());
    EXPECT_EQ(database.Tree(), before);
}

// 2147483648 is one more than the largest signed 32-bit value, 2147483647. The text "5" and the
// fraction 1.5 show that a score is not converted or rounded into an integer.
INSTANTIATE_TEST_SUITE_P(
    Cases, FakeEventGroupsRefusalTest,
    ::testing::Values(RefusedSubmission{"negative", {{"eventId", "<orb>"}, {"score", -1}}},
                      RefusedSubmission{"beyond32Bits", {{"eventId", "<orb>"}, {"score", 2147483648LL}}},
                      RefusedSubmission{"textScore", {{"eventId", "<orb>"}, {"score", "5"}}},
                      RefusedSubmission{"fraction", {{"eventId", "<orb>"}, {"score", 1.5}}},
                      RefusedSubmission{"levelEvent", {{"eventId", "level-spring-fake"}, {"score", 5}}},
                      RefusedSubmission{"unknownEvent", {{"eventId", "nobody-knows"}, {"score", 5}}},
                      RefusedSubmission{"longId", {{"eventId", std::string(129, 'x')}, {"score", 5}}},
                      RefusedSubmission{"noObject", nlohmann::json::array({1, 2})}),
    [](const ::testing::TestParamInfo<RefusedSubmission>& info) { return std::string(info.param.name); });

TEST_F(FakeEventGroupsTest, aClaimIsTrueOnlyOnceTheEventIsOverAndOnlyOnceForReal) {
    Call("getCurrentEvent", {{"eventType", "Level"}});
    const std::string levelId = groups.Event("Level")["id"].get<std::string>();
    EXPECT_EQ(Call("claimEvent", {{"eventId", levelId}, {"dryRun", true}}).result, nlohmann::json(false)) << "still running";
    // Real time is read before `EndEvent` runs, which makes it a lower bound: one hour is
    // 3,600,000 ms, so `endsAt` cannot fall below `before` plus that. The further 60,000 ms leave
    // a minute for the test's own running time.
    const long long before = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    groups.EndEvent("Level", 1h);
    const auto soon = Call("getCurrentEvent", {{"eventType", "Level"}});
    ASSERT_TRUE(soon.result);
    const long long endsAt = (*soon.result)["endsAt"].get<long long>();
    EXPECT_GE(endsAt, before + 3'600'000);
    EXPECT_LE(endsAt, before + 3'600'000 + 60'000);
    EXPECT_EQ(Call("claimEvent", {{"eventId", levelId}, {"dryRun", true}}).result, nlohmann::json(false)) << "ends only in an hour";

    // Without a delay the event is over at once, and the same dry run that gave false above now
    // gives true.
    groups.EndEvent("Level");
    const auto ended = Call("getCurrentEvent", {{"eventType", "Level"}});
    ASSERT_TRUE(ended.result);
    EXPECT_LT((*ended.result)["endsAt"].get<long long>(), (*ended.result)["blocksUntil"].get<long long>());
    EXPECT_EQ(Call("claimEvent", {{"eventId", levelId}, {"dryRun", true}}).result, nlohmann::json(true));
    EXPECT_EQ(Member("Level")["claimed"], false) << "a dry run claims nothing";
    EXPECT_EQ(Call("claimEvent", {{"eventId", levelId}, {"dryRun", false}}).result, nlohmann::json(true));
    EXPECT_EQ(Member("Level")["claimed"], true);
    // The real claim before this set `claimed`, so a repeat is answered with false as a normal
    // result, not with an error.
    EXPECT_EQ(Call("claimEvent", {{"eventId", levelId}, {"dryRun", false}}).result, nlohmann::json(false)) << "claimed once";
}

TEST_F(FakeEventGroupsTest, anEndedOrbEventTakesScoresUntilItsResultsAndIsClaimedAfterThem) {
    Call("getCurrentEvent", {{"eventType", "Orb"}});
    ASSERT_TRUE(Call("submitEventScore", {{"eventId", OrbId()}, {"score", 3}}).result);
    // The second duration holds back the results: the event ends now and its results come an hour
    // later. In between, scores are still taken but a claim gives false.
    groups.EndEvent("Orb", 0ms, 1h);
    EXPECT_TRUE(Call("submitEventScore", {{"eventId", OrbId()}, {"score", 1}}).result) << "waiting for results";
    EXPECT_EQ(Call("claimEvent", {{"eventId", OrbId()}, {"dryRun", true}}).result, nlohmann::json(false)) << "no results yet";
    // With no durations the wait for results is gone too, which turns both answers round: the
    // score is refused and the claim succeeds.
    groups.EndEvent("Orb");
    EXPECT_FALSE(Call("submitEventScore", {{"eventId", OrbId()}, {"score", 1}}).result) << "results are in";
    EXPECT_EQ(Call("claimEvent", {{"eventId", OrbId()}, {"dryRun", false}}).result, nlohmann::json(true));
    EXPECT_EQ(Member("Orb")["claimed"], true);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Database
