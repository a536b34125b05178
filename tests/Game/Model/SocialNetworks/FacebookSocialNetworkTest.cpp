// The Facebook social network over the loopback Graph fake: connecting, the friends, fetching
// and deleting requests, the request dialog's answers, pictures, and the user token kept to
// the Authorization header.
#include "Game/Model/SocialNetworks/FacebookSocialNetwork.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "Engine/Headless/TestApp.h"
#include "Engine/Services/CurlHttpService.h"
#include "Engine/Services/OnlineServices.h"
#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "FakeGraphApi.h"
#include "Game/Model/SocialNetworks/DesktopFacebookSdk.h"
#include "Game/Model/SocialNetworks/GraphApi.h"
#include "Game/Model/SocialNetworks/RecordingFacebookSdk.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/SocialNetworks/SocialNetworkRequestTemplate.h"
#include "Shared/Model/TypeFactory.h"
#include "TestSupport/ExpectedErrorLog.h"
#include "TestSupport/TempDirectory.h"

namespace Tavorin::Tessaro::Game::Model::SocialNetworks {
namespace {

using Engine::LogLevel;
using Shared::Model::SocialNetworks::SocialNetwork;
using Shared::Model::SocialNetworks::SocialNetworkPicture;
using Tools::FakeServices::FakeGraphApi;
using namespace std::chrono_literals;

// One value shared by the fake Graph, the scripted SDK and the desktop settings. It is long and
// distinctive, so a plain text search in TearDown finds a leak into a log line or a request
// target.
constexpr const char* TOKEN = "EAAB-user-token-7f3e9d2c";
// The fake clock stands at this moment and GraphTime counts back from it, so the age of a request
// is exact to the second and does not depend on when the tests run.
const Engine::DateTime NOW = *Engine::ParseUniversalSortable("2026-12-19 08:00:00Z");

// "2026-12-19T08:00:00+0000" minus `ago`.
std::string GraphTime(std::chrono::seconds ago) {
    // Index 10 is the blank between date and time, and the last character is the Z. Replacing the
    // first, dropping the second and adding the offset turns "... 07:00:00Z", one hour ago, into
    // "...T07:00:00+0000", the form that Graph sends.
    std::string text = Engine::FormatUniversalSortable(NOW - ago);  // "2026-12-19 08:00:00Z"
    text[10] = 'T';
    text.pop_back();
    return text + "+0000";
}

// One apprequest as Graph lists it, sent by Ann with id 101. The data is a string that itself
// holds JSON, not a nested object, so the network has to parse it a second time. The default age
// of an hour is far below the seven days after which a request expires.
nlohmann::json Entry(const std::string& id, const std::string& data, std::chrono::seconds ago = 3600s) {
    return {{"id", id}, {"from", {{"id", "101"}, {"first_name", "Ann"}}}, {"data", data}, {"created_time", GraphTime(ago)}};
}

// Each test gets its own fake Graph, certificates, folder and scripted SDK, while the HTTP
// service, the clock, the settings and the dispatcher are reached through the global
// Engine::Services. Tests start a call, pump until it is answered and then check; TearDown adds
// the checks on the token that hold for all of them.
class FacebookSocialNetworkTest : public ::testing::Test {
protected:
    // The fake Graph's authority is written to a file first, because the curl service is given
    // that path as the authority to verify the loopback server against. The token set here stays
    // hidden until the SDK's loggedIn is true, so a test still begins with nobody logged in.
    FacebookSocialNetworkTest() {
        certificates.WriteAuthority(folder.path() / "ca.pem");
        Engine::Services::SetHttp(std::make_shared<Engine::CurlHttpService>(Engine::CurlHttpService::Options{folder.path() / "ca.pem"}));
        Engine::Services::SetClock(std::make_shared<Engine::FakeClock>(NOW));
        sdk->token = FacebookAccessToken{TOKEN, "4242", {"user_friends", "email"}};
    }

    // Runs after each test, so a new test is checked for leaked tokens and unanswered calls
    // without asking for it. The checks come before the resets because they still need this test's
    // HTTP service.
    void TearDown() override {
        EXPECT_EQ(Engine::Services::Http().OpenRequests(), 0u) << "a test left a call unanswered";
        for (const auto& line : log.lines) EXPECT_EQ(line.message.find(TOKEN), std::string::npos) << line.message;
        for (const auto& call : graph.Calls()) {
            EXPECT_EQ(call.target.find(TOKEN), std::string::npos) << call.target;
            // The whole header is compared, so a missing token fails as well as a wrong one.
            // Picture downloads are recorded by the separate picture host and do not pass through
            // this loop.
            EXPECT_EQ(call.authorization, std::string("Bearer ") + TOKEN) << call.target;
        }
        // The time-out, the factory entry and the services are process-wide. A test that shortened
        // the time-out or registered Facebook would otherwise change how the tests after it
        // behave.
        GraphApi::SetTimeout(GraphApi::DEFAULT_TIMEOUT);
        Shared::Model::TypeFactory<SocialNetwork>::Unregister(SocialNetwork::FACEBOOK_TYPE);
        Engine::Services::ResetOnlineToDefaults();
    }

    // Moves the network and the SDK's answers on, as frames would, until `done` holds.
    static bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 20s) {
        // The deadline uses the real steady clock, as the engine's clock is a fake standing at NOW
        // and could not end the loop.
        const auto until = std::chrono::steady_clock::now() + timeout;
        // The condition is asked before the first pump, so one that already holds returns at once
        // and moves nothing.
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            // HTTP goes first and the dispatcher second, so work that is posted while pumping can
            // run in the same round. The short sleep below leaves time for the loopback server to
            // answer.
            Engine::Services::Http().Pump();
            Engine::Services::Dispatcher().RunPending();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    // Joined to most waits so that a test looks only once nothing is under way. A callback that
    // fired twice would have had its second run by then, which is what gives the checks for
    // exactly one answer their force.
    static bool Quiet() { return Engine::Services::Http().OpenRequests() == 0 && !Engine::Services::Dispatcher().HasPending(); }

    // The desktop build's own SDK over the fake Graph, for the user 4242 of the online
    // settings (with `extra` keys of its "facebook" section), started as a game start does.
    void UseDesktopUser(nlohmann::json extra = nlohmann::json::object()) {
        nlohmann::json facebook{
            {"appId", "100000000000001"}, {"graphApiUrl", graph.Server().BaseUrl()}, {"userToken", TOKEN}, {"userId", "4242"}};
        // Keys in `extra` replace those of the same name above, so a test can alter one setting
        // and keep the rest.
        facebook.update(extra);
        Engine::Services::SetOnlineSettings(Engine::OnlineSettings(nlohmann::json{{"facebook", facebook}}));
        graph.SetMe(FakeGraphApi::MeWithFriends("Tess", "4242", 3));
    }
    // Builds a new SDK and a new network on each call, which is how the tests play a restart: a
    // login or logout can only carry over through something kept outside these two objects. The
    // settings from UseDesktopUser must be in place before.
    std::unique_ptr<FacebookSocialNetwork> StartOnTheDesktop() {
        FacebookSdk::Set(std::make_shared<DesktopFacebookSdk>());
        auto network = std::make_unique<FacebookSocialNetwork>(graph.Server().BaseUrl(), FacebookSdk::Current());
        network->Initialize();
        // Waits for the end of connecting, not for a connection, since some of these starts
        // rightly end with nobody logged in. The caller checks which of the two it was.
        EXPECT_TRUE(PumpUntil([&] { return network->initialized() && !network->connecting() && Quiet(); }));
        return network;
    }
    // Gives a network over the scripted SDK that has not been initialised, so the caller can still
    // set the SDK's answers or leave Initialize out.
    std::unique_ptr<FacebookSocialNetwork> Network() {
        return std::make_unique<FacebookSocialNetwork>(graph.Server().BaseUrl(), sdk);
    }
    // A network whose player is logged in and read.
    std::unique_ptr<FacebookSocialNetwork> Connected() {
        // An SDK that already counts as initialised lets Initialize go straight on to reading the
        // logged-in player. A test that wants its own answer for that player must call SetMe
        // before this method.
        sdk->initialized = true;
        sdk->loggedIn = true;
        auto network = Network();
        network->Initialize();
        EXPECT_TRUE(PumpUntil([&] { return network->connected() && Quiet(); }));
        return network;
    }

    // Members are built in this order and destroyed in reverse. The certificates must stand before
    // the graph, whose initialiser takes them, and the log comes first so that it outlives
    // everything declared below it.
    Shared::Model::CapturedLog log;
    Tools::FakeServices::TestCertificates certificates = Tools::FakeServices::TestCertificates::Make();
    TestSupport::TempDirectory folder;
    FakeGraphApi graph{certificates, TOKEN};
    std::shared_ptr<RecordingFacebookSdk> sdk = std::make_shared<RecordingFacebookSdk>();
};

// Goes the whole way of a game start: settings, SDK, registration, the shared instance, then
// Initialize. No login is asked for, because the settings name a user with a token.
TEST_F(FacebookSocialNetworkTest, theSettingsTokenConnectsAtStartWithAHundredFriends) {
    Engine::Services::SetOnlineSettings(Engine::OnlineSettings(nlohmann::json{
        {"facebook", {{"appId", "100000000000001"}, {"graphApiUrl", graph.Server().BaseUrl()}, {"userToken", TOKEN}, {"userId", "4242"}}}}));
    graph.SetMe(FakeGraphApi::MeWithFriends("Tess", "4242", 100));
    FacebookSdk::Set(std::make_shared<DesktopFacebookSdk>());
    // The settings have to be in place by now, since registration depends on them; without a
    // configured Facebook the factory gets no entry, as the next test shows.
    FacebookSocialNetwork::RegisterIfConfigured();
    auto& network = SocialNetwork::instance();
    EXPECT_TRUE(log.Has(LogLevel::Info, "SocialNetwork: Using facebook"));
    std::vector<bool> changes;
    // Subscribed before Initialize so that the very first change is recorded too.
    auto subscription = network.OnConnectionChanged().Subscribe([&](bool connected) { changes.push_back(connected); });

    network.Initialize();
    // Holds at once because the answers arrive only through the pump, which has not run yet.
    EXPECT_TRUE(network.initializing());
    ASSERT_TRUE(PumpUntil([&] { return network.connected() && Quiet(); }));

    EXPECT_TRUE(network.initialized());
    EXPECT_FALSE(network.initializing());
    EXPECT_FALSE(network.connecting());
    EXPECT_EQ(network.firstName(), "Tess");
    EXPECT_EQ(network.userId(), "4242");
    EXPECT_EQ(network.allFriends().size(), 100u);
    ASSERT_NE(network.GetFriend("1057"), nullptr);
    EXPECT_EQ(network.GetFriend("1057")->firstName(), "Friend57");
    // Exactly one change: reading the player and the friends must not report the connection a
    // second time.
    EXPECT_EQ(changes, std::vector<bool>{true});
    // Name and friends come from a single query. A second call here would mean that they are read
    // apart or that the connect ran twice.
    ASSERT_EQ(graph.Calls().size(), 1u);
    EXPECT_EQ(graph.Calls()[0].target, "/v2.12/me?fields=first_name,friends.limit(100).fields(first_name,id)");
    EXPECT_TRUE(log.Has(LogLevel::Info, "FacebookSocialNetwork: Facebook connected: Tess"));
    EXPECT_TRUE(log.Has(LogLevel::Info, "FacebookSocialNetwork: friend 1057: Friend57"));
}

// Covers both ways of having no Facebook user: no settings at all, where nothing is registered,
// and an SDK without a user, where the network works but a login ends as cancelled.
TEST_F(FacebookSocialNetworkTest, withoutSettingsTheStubServesAndWithoutATokenConnectEndsCancelled) {
    FacebookSocialNetwork::RegisterIfConfigured();
    EXPECT_FALSE(Shared::Model::TypeFactory<SocialNetwork>::Has(SocialNetwork::FACEBOOK_TYPE));

    FacebookSdk::Set(std::make_shared<DesktopFacebookSdk>(std::nullopt));
    FacebookSocialNetwork network(graph.Server().BaseUrl(), FacebookSdk::Current());
    network.Initialize();
    ASSERT_TRUE(PumpUntil([&] { return network.initialized() && Quiet(); }));
    EXPECT_FALSE(network.connected());
    network.Connect();
    // Connect does not finish within its own call, even when the login is bound to be cancelled;
    // the result comes through the dispatcher.
    EXPECT_TRUE(network.connecting());
    ASSERT_TRUE(PumpUntil([&] { return !network.connecting() && Quiet(); }));
    EXPECT_FALSE(network.connected());
    EXPECT_TRUE(log.Has(LogLevel::Info, "FacebookSocialNetwork: User cancelled login"));
    // A cancelled login yields no token, so the player is not read from Graph.
    EXPECT_EQ(graph.Calls().size(), 0u);

    // The desktop has no request dialog: a request answers once, as cancelled.
    int answers = 0;
    network.SendRequest(Shared::Model::SocialNetworks::SocialNetworkRequestTemplate::CreateRequest("energy"), std::nullopt,
                        std::nullopt, [&](auto id, auto ids) {
                            ++answers;
                            EXPECT_EQ(id, std::nullopt);
                            EXPECT_EQ(ids, std::nullopt);
                        });
    ASSERT_TRUE(PumpUntil([&] { return answers > 0 && Quiet(); }));
    // The wait above also required quiet, so a second answer would already have been counted.
    EXPECT_EQ(answers, 1);
}

// A player who disconnected is still disconnected at the next start, until a connect.
TEST_F(FacebookSocialNetworkTest, onTheDesktopALogoutLastsOverARestartUntilTheNextLogin) {
    UseDesktopUser();

    auto network = StartOnTheDesktop();
    ASSERT_TRUE(network->connected()) << "a configured user is logged in from the first start";
    // The logout has to be kept beyond this network and its SDK. The settings still name the user,
    // so the next start would otherwise log the same player in again.
    network->Disconnect();
    network = StartOnTheDesktop();
    EXPECT_FALSE(network->connected()) << "the logout outlived the restart";
    // An explicit login lifts the remembered logout, and the third start proves that this change
    // lasts as well.
    network->Connect();
    ASSERT_TRUE(PumpUntil([&] { return !network->connecting() && Quiet(); }));
    EXPECT_TRUE(network->connected());
    network = StartOnTheDesktop();
    EXPECT_TRUE(network->connected()) << "the login outlived the restart";
}

// A user with an account who has not logged in to this game yet: the first start shows the
// connect buttons, the login connects, and the login then lasts from start to start.
TEST_F(FacebookSocialNetworkTest, onTheDesktopAUserNotLoggedInBeforeConnectsOnlyThroughALogin) {
    // Turns off the default under which a configured user counts as logged in from the first
    // start. The token is still in the settings, so the difference lies only in whether a login
    // took place.
    UseDesktopUser({{DesktopFacebookSdk::LOGGED_IN_AT_FIRST_START, false}});

    auto network = StartOnTheDesktop();
    EXPECT_FALSE(network->connected()) << "nobody logged in to the game before";
    // Without a login the start must not ask Graph for the player, although the settings hold a
    // usable token.
    EXPECT_EQ(graph.Calls().size(), 0u);
    network->Connect();
    ASSERT_TRUE(PumpUntil([&] { return !network->connecting() && Quiet(); }));
    EXPECT_TRUE(network->connected()) << "the login dialog knows the user";
    network = StartOnTheDesktop();
    EXPECT_TRUE(network->connected()) << "the login outlived the restart";
}

// With the SDK already up there is no Init and so no completion callback. The network has to mark
// itself initialised, activate the app and begin to connect inside Initialize.
TEST_F(FacebookSocialNetworkTest, anSdkInitialisedBeforeStillMarksTheNetworkAndConnects) {
    sdk->initialized = true;
    sdk->loggedIn = true;
    auto network = Network();
    network->Initialize();
    // Checked without pumping: the mark is set during the call itself, not by a later answer.
    EXPECT_TRUE(network->initialized()) << "the connect button would never show";
    EXPECT_EQ(sdk->initCalls, 0);
    EXPECT_EQ(sdk->activations, 1);
    ASSERT_TRUE(PumpUntil([&] { return network->connected() && Quiet(); }));
    EXPECT_TRUE(log.Has(LogLevel::Info, "FacebookSocialNetwork: ActivateApp FetchDeferredAppLinkData: url=tessaro://open"));
}

// The second Initialize arrives while the first is still unanswered, so the network must remember
// that it has begun and not rely on the SDK's initialised flag, which is still false.
TEST_F(FacebookSocialNetworkTest, initialisingTwiceInitialisesOnceAndTheSdkScreenPausesTheGame) {
    auto network = Network();
    network->Initialize();
    network->Initialize();
    EXPECT_EQ(sdk->initCalls, 1);
    ASSERT_TRUE(PumpUntil([&] { return network->initialized() && Quiet(); }));
    EXPECT_FALSE(network->connected()) << "nobody is logged in";
    EXPECT_TRUE(log.Has(LogLevel::Info, "FacebookSocialNetwork: Facebook initialized"));

    // This is the callback that the network handed to Init. Its argument tells whether the game is
    // shown: false stops time with a scale of 0, true sets it back to 1.
    sdk->onHideGame(false);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    sdk->onHideGame(true);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

// Init and login are both counted by the SDK but left unanswered. The test steps over the limit
// with 29.5 seconds, where both still wait, and one more, which makes 30.5 and ends both.
TEST_F(FacebookSocialNetworkTest, anSdkThatNeverAnswersEndsInitialisingAndConnectingAfterThirtySeconds) {
    Engine::Headless::TestApp app;
    sdk->answers = false;
    auto network = Network();
    network->Initialize();
    // Connecting does not wait for the initialisation to be answered: the login reaches the SDK at
    // once, as the count of logins at the end shows.
    network->Connect();
    app.AdvanceRealSeconds(29.5f);
    EXPECT_TRUE(network->initializing());
    EXPECT_TRUE(network->connecting());
    app.AdvanceRealSeconds(1.0f);
    EXPECT_FALSE(network->initializing()) << "nothing fires; the window simply ends";
    EXPECT_FALSE(network->connecting());
    EXPECT_FALSE(network->initialized());
    EXPECT_FALSE(network->connected());
    EXPECT_EQ(sdk->initCalls, 1);
    EXPECT_EQ(sdk->logins, 1);
}

// The completion callback carries no result, so a failure shows only when the network asks the SDK
// whether it is initialised. Initialising must end all the same, or the game would wait for it.
TEST_F(FacebookSocialNetworkTest, aFailedSdkInitialisationLeavesTheNetworkUnavailable) {
    TestSupport::ExpectedErrorLog expectedErrors;
    sdk->initSucceeds = false;
    auto network = Network();
    network->Initialize();
    ASSERT_TRUE(PumpUntil([&] { return !network->initializing() && Quiet(); }));
    EXPECT_FALSE(network->initialized());
    EXPECT_TRUE(log.Has(LogLevel::Error, "FacebookSocialNetwork: Failed to initialize the Facebook SDK"));
}

TEST_F(FacebookSocialNetworkTest, withoutTheFriendsPermissionThePlayerConnectsWithoutFriends) {
    // The friends key is absent here, not an empty list. That is what marks the permission as
    // missing and leads to the warning, while the name is still enough to connect.
    graph.SetMe({{"first_name", "Tess"}, {"id", "4242"}});
    auto network = Connected();
    EXPECT_TRUE(network->connected());
    EXPECT_TRUE(network->allFriends().empty());
    EXPECT_TRUE(log.Has(LogLevel::Warning, "FacebookSocialNetwork: revoked friends permission"));
}

// The player's own name, the friends' and a gift's sender: each is shown in a label that reads
// markup, so each is made plain text where it is read, once.
TEST_F(FacebookSocialNetworkTest, namesFromTheNetworkCannotCarryMarkupOrControlCharacters) {
    // Control characters are dropped and the markup signs escaped: the line break after "</b>" and
    // the \x01 vanish, while "<" becomes "&lt;" and "&" becomes "&amp;". The hex escape ends by
    // itself at "<", which is no hex digit.
    graph.SetMe({{"first_name", "<b>Tess</b>\n"}, {"friends", {{"data", {{{"id", "101"}, {"first_name", "A&B\x01<color=red>"}}}}}}});
    graph.SetAppRequests({{{"id", "601"},
                           {"from", {{"id", "102"}, {"first_name", "<b>Cy</b>\nline&amp;"}}},
                           {"data", R"({"type":"coins100"})"},
                           {"created_time", GraphTime(3600s)}}});
    auto network = Connected();
    EXPECT_EQ(network->firstName(), "&lt;b&gt;Tess&lt;/b&gt;");
    EXPECT_EQ(network->GetFriend("101")->firstName(), "A&amp;B&lt;color=red&gt;");
    network->FetchRequests();
    ASSERT_TRUE(PumpUntil([&] { return network->requestsCount() == 1 && Quiet(); }));
    // The sender's name already contained "&amp;", which becomes "&amp;amp;". Escaping what came
    // in exactly once makes the label show the text as it was sent; a second pass or an attempt to
    // spare existing entities would fail here.
    EXPECT_EQ(network->requests().front().fromName, "&lt;b&gt;Cy&lt;/b&gt;line&amp;amp;");
}

TEST_F(FacebookSocialNetworkTest, aGraphThatNeverAnswersEndsTheConnectOnceAfterTheTimeOut) {
    TestSupport::ExpectedErrorLog expectedErrors;
    // Much shorter than the three seconds for which the server stays silent, so it is the client's
    // limit that ends the call and the test stays quick.
    GraphApi::SetTimeout(300ms);
    graph.Server().SetBehaviour(Tools::FakeServices::LoopbackServer::Behaviour::StaySilent, 500, 3s);
    sdk->initialized = true;
    sdk->loggedIn = true;
    auto network = Network();
    // Works without Initialize because the SDK already reports itself initialised and logged in,
    // so connecting goes on to the Graph query.
    network->Connect();
    EXPECT_TRUE(network->connecting());
    ASSERT_TRUE(PumpUntil([&] { return !network->connecting() && Quiet(); }));
    EXPECT_FALSE(network->connected());
    // One error line means the time-out was handled once, with no second try and no second report.
    EXPECT_EQ(log.CountContaining(std::string(FacebookSocialNetwork::ME_QUERY) + " error: "), 1);
    graph.Server().SetBehaviour(Tools::FakeServices::LoopbackServer::Behaviour::Answer);
}

TEST_F(FacebookSocialNetworkTest, disconnectNeedsAConnectionAndForgetsTheAccountsFriendsAndRequests) {
    auto network = Network();
    // Disconnecting without a connection is a mistake of the caller and throws std::logic_error.
    // The text is compared too, so a logic_error raised for another reason does not pass.
    try {
        network->Disconnect();
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Not connected!");
    }
    graph.SetAppRequests({Entry("501", R"({"type":"coins100"})")});
    network = Connected();
    network->FetchRequests();
    ASSERT_TRUE(PumpUntil([&] { return network->requestsCount() == 1 && Quiet(); }));
    std::vector<bool> changes;
    auto subscription = network->OnConnectionChanged().Subscribe([&](bool connected) { changes.push_back(connected); });

    // All the checks below run without pumping, so the account's data must be gone and the change
    // reported by the time Disconnect returns.
    network->Disconnect();

    EXPECT_FALSE(network->connected());
    EXPECT_EQ(network->firstName(), std::nullopt);
    EXPECT_EQ(network->userId(), std::nullopt);
    EXPECT_TRUE(network->allFriends().empty());
    EXPECT_EQ(network->requestsCount(), 0) << "the next account would see them";
    EXPECT_EQ(sdk->logouts, 1);
    EXPECT_EQ(changes, std::vector<bool>{false});
}

// One entry and what the fetch should do with it. An entry that is neither listed nor deleted is
// ignored: the player does not see it and it stays on Graph.
struct FetchCase {
    const char* name;
    nlohmann::json entry;  // with id "601"
    bool listed;
    bool deleted;
    const char* logged;  // a part of a line the fetch writes
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure, not
// the bytes of the struct.
void PrintTo(const FetchCase& c, std::ostream* out) { *out << c.name; }

class FacebookFetchTest : public FacebookSocialNetworkTest, public ::testing::WithParamInterface<FetchCase> {};

TEST_P(FacebookFetchTest, eachEntryIsListedDeletedOrSkippedAndLaterEntriesStillCount) {
    const auto& c = GetParam();
    sdk->loggedIn = true;
    auto network = Network();
    // The second entry is valid in each case. It gives the wait below something to end on, and it
    // proves that an odd entry does not stop the loop over the list.
    graph.SetAppRequests({c.entry, Entry("699", R"({"type":"coins100"})")});
    network->FetchRequests();
    // The quiet part matters for expired entries: their deletion is a further call, which must be
    // answered before the deleted ids are compared.
    ASSERT_TRUE(PumpUntil([&] { return network->requestsCount() > 0 && Quiet(); }));

    std::vector<std::string> listed;
    for (const auto& request : network->requests()) listed.push_back(request.id);
    const std::vector<std::string> expectedListed = c.listed ? std::vector<std::string>{"601", "699"} : std::vector<std::string>{"699"};
    const std::vector<std::string> expectedDeleted = c.deleted ? std::vector<std::string>{"601"} : std::vector<std::string>{};
    EXPECT_EQ(listed, expectedListed);
    EXPECT_EQ(graph.DeletedIds(), expectedDeleted);
    EXPECT_GE(log.CountContaining(c.logged), 1) << c.logged;
    EXPECT_EQ(graph.Calls()[0].target, "/v2.12/me/apprequests?fields=id,from.fields(first_name,id),data,created_time");
}

// The age limit is 604800 seconds, 7 times 86400: a request of exactly that age is kept and one
// second more deletes it. The offset case is turned into universal time, 09:30 at +0200 being
// 07:30. The number 1e999 is valid JSON grammar but too large for a double, which nlohmann reports
// as out of range and not as a syntax error, so both kinds of failure must be handled. Empty data
// leaves the type name empty, hence the two blanks in its log line.
INSTANTIATE_TEST_SUITE_P(
    Entries, FacebookFetchTest,
    ::testing::Values(
        FetchCase{"coins100", Entry("601", R"({"type":"coins100"})"), true, false, "Fetched apprequest: SocialNetworkRequest: id=601, fromId=101, fromName=Ann"},
        FetchCase{"energy", Entry("601", R"({"type":"energy"})"), true, false, "type=energy, createdAt=2026-12-19 07:00:00Z"},
        FetchCase{"energyEightDaysOld", Entry("601", R"({"type":"energy"})", 8 * 86400s), false, true, "Deleting expired request: SocialNetworkRequest: id=601"},
        FetchCase{"sevenDaysOldIsKept", Entry("601", R"({"type":"energy"})", 604800s), true, false, "Fetched apprequest"},
        FetchCase{"sevenDaysAndOneSecondIsDeleted", Entry("601", R"({"type":"energy"})", 604801s), false, true, "Deleted apprequest 601"},
        FetchCase{"emptyData", Entry("601", ""), false, false, "Unknown type  - ignoring request 601"},
        FetchCase{"unknownType", Entry("601", R"({"type":"diamonds"})"), false, false, "Unknown type diamonds - ignoring request 601"},
        FetchCase{"noFrom", {{"id", "601"}, {"data", R"({"type":"energy"})"}, {"created_time", "2026-12-19T07:00:00+0000"}}, false, false, "ignoring request 601"},
        FetchCase{"badCreatedTime", {{"id", "601"}, {"from", {{"id", "101"}}}, {"data", R"({"type":"energy"})"}, {"created_time", "yesterday"}}, false, false, "ignoring request 601"},
        FetchCase{"dataNotJson", Entry("601", "type=energy"), false, false, "apprequest data is not JSON - ignoring request 601"},
        FetchCase{"dataWithANumberPastRange", Entry("601", R"({"type":"energy","n":1e999})"), false, false, "apprequest data is not JSON - ignoring request 601"},
        FetchCase{"offsetTime", {{"id", "601"}, {"from", {{"id", "101"}, {"first_name", "Ann"}}}, {"data", R"({"type":"coins100"})"}, {"created_time", "2026-12-19T09:30:00+0200"}}, true, false, "createdAt=2026-12-19 07:30:00Z"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FacebookSocialNetworkTest, aFailedFetchKeepsTheHeldRequests) {
    TestSupport::ExpectedErrorLog expectedErrors;
    sdk->loggedIn = true;
    auto network = Network();
    graph.SetAppRequests({Entry("501", R"({"type":"coins100"})")});
    network->FetchRequests();
    ASSERT_TRUE(PumpUntil([&] { return network->requestsCount() == 1 && Quiet(); }));
    graph.Server().SetBehaviour(Tools::FakeServices::LoopbackServer::Behaviour::FailWithStatus, 500);
    network->FetchRequests();
    // A failed fetch changes nothing in the network that could be waited for, so the server's
    // count is used: one request for the first fetch, one for this. Quiet then makes sure that the
    // failure has also been handled.
    ASSERT_TRUE(PumpUntil([&] { return graph.Server().RequestCount() == 2 && Quiet(); }));
    EXPECT_EQ(network->requestsCount(), 1);
    graph.Server().SetBehaviour(Tools::FakeServices::LoopbackServer::Behaviour::Answer);
}

// Follows two requests through a failed and a successful deletion, an id that must not be sent,
// and a new fetch. The steps build on one another, so the counts below include what came before.
TEST_F(FacebookSocialNetworkTest, aDeletedRequestIsGoneAtOnceAndItsAnswerCountsOnce) {
    TestSupport::ExpectedErrorLog expectedErrors;
    sdk->loggedIn = true;
    auto network = Network();
    graph.SetAppRequests({Entry("501", R"({"type":"coins100"})"), Entry("502", R"({"type":"energy"})")});
    network->FetchRequests();
    ASSERT_TRUE(PumpUntil([&] { return network->requestsCount() == 2 && Quiet(); }));

    graph.SetFailDeletes(true);
    std::vector<bool> answers;
    network->DeleteRequest("501", [&](bool ok) { answers.push_back(ok); });
    // Checked before any pumping: the request leaves the held list when the deletion is asked for,
    // so the player cannot use it twice while the answer is on its way.
    EXPECT_EQ(network->requestsCount(), 1) << "gone before the answer";
    ASSERT_TRUE(PumpUntil([&] { return !answers.empty() && Quiet(); }));
    EXPECT_EQ(answers, std::vector<bool>{false});

    graph.SetFailDeletes(false);
    network->DeleteRequest("502", [&](bool ok) { answers.push_back(ok); });
    ASSERT_TRUE(PumpUntil([&] { return answers.size() == 2 && Quiet(); }));
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_EQ(graph.DeletedIds(), std::vector<std::string>{"502"});
    EXPECT_TRUE(log.Has(LogLevel::Info, "FacebookSocialNetwork: Deleted apprequest 502"));
    // Zero shows more than that 502 is gone: the failed deletion of 501 did not put it back into
    // the list either.
    EXPECT_EQ(network->requestsCount(), 0);

    // An id that would step to another Graph path is never sent, and still answered once.
    network->DeleteRequest("me/friends?x=1", [&](bool ok) { answers.push_back(ok); });
    ASSERT_TRUE(PumpUntil([&] { return answers.size() == 3 && Quiet(); }));
    EXPECT_EQ(answers.back(), false);
    // One fetch and two deletions. The refused id adds nothing, although its callback was answered
    // with false.
    EXPECT_EQ(graph.Server().RequestCount(), 3u);

    // The next fetch, as on the next start: the deleted gift is gone for good, the one whose
    // deletion failed comes back.
    network->FetchRequests();
    ASSERT_TRUE(PumpUntil([&] { return network->requestsCount() > 0 && Quiet(); }));
    std::vector<std::string> listed;
    for (const auto& request : network->requests()) listed.push_back(request.id);
    EXPECT_EQ(listed, std::vector<std::string>{"501"});
}

// A dialog's result and what the caller should get from it. Both optionals are empty when nothing
// was sent, so a caller can tell that from a request with an id.
struct DialogCase {
    const char* name;
    FacebookDialogResult result;
    std::optional<std::string> requestId;
    std::optional<std::vector<std::string>> recipients;
};

void PrintTo(const DialogCase& c, std::ostream* out) { *out << c.name; }

FacebookDialogResult Sent(nlohmann::json dictionary) {
    FacebookDialogResult result;
    // The text must be taken before the next line moves the dictionary away.
    result.rawResult = dictionary.dump();
    result.resultDictionary = std::move(dictionary);
    return result;
}

class FacebookDialogTest : public FacebookSocialNetworkTest, public ::testing::WithParamInterface<DialogCase> {};

// The network is neither initialised nor connected here, so the request goes straight to the SDK's
// dialog. Besides the answer, this checks how the template and the two id lists are handed over.
TEST_P(FacebookDialogTest, theDialogsResultIsAnsweredOnce) {
    TestSupport::ExpectedErrorLog expectedErrors;
    const auto& c = GetParam();
    sdk->dialogResult = c.result;
    auto network = Network();
    int answers = 0;
    std::optional<std::string> requestId;
    std::optional<std::vector<std::string>> recipients;
    auto request = Shared::Model::SocialNetworks::SocialNetworkRequestTemplate::CreateRequest("coins100");
    network->SendRequest(request, std::vector<std::string>{"101"}, std::vector<std::string>{"102"}, [&](auto id, auto ids) {
        ++answers;
        requestId = id;
        recipients = ids;
    });
    ASSERT_TRUE(PumpUntil([&] { return answers > 0 && Quiet(); }));
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(requestId, c.requestId);
    EXPECT_EQ(recipients, c.recipients);
    ASSERT_EQ(sdk->dialogs.size(), 1u);
    // The same shape that the fetch tests read back from an entry's data, so a gift sent by one
    // player can be recognised by another.
    EXPECT_EQ(sdk->dialogs[0].data, R"({"type":"coins100"})");
    EXPECT_EQ(sdk->dialogs[0].message, request.message);
    // The wanted and the excluded friend have different ids, so exchanging the two lists would
    // show.
    EXPECT_EQ(sdk->dialogs[0].to, std::vector<std::string>{"101"});
    EXPECT_EQ(sdk->dialogs[0].excludeIds, std::vector<std::string>{"102"});
    EXPECT_EQ(sdk->dialogs[0].title, "");
}

// The recipients may come as a list or as comma-separated text, and both become the same two ids.
// They are taken from the result, not from the request: the dialog was asked for 101 alone, yet
// 103 is reported too.
INSTANTIATE_TEST_SUITE_P(
    Results, FacebookDialogTest,
    ::testing::Values(
        DialogCase{"toAsList", Sent({{"request", "9001"}, {"to", {"101", "103"}}}), "9001", std::vector<std::string>{"101", "103"}},
        DialogCase{"toAsCommaText", Sent({{"request", "9002"}, {"to", "101,103"}}), "9002", std::vector<std::string>{"101", "103"}},
        DialogCase{"cancelled", FacebookDialogResult{R"({"cancelled":true})", "", true, nlohmann::json::object()}, std::nullopt, std::nullopt},
        DialogCase{"error", FacebookDialogResult{"", "dialog failed", false, nlohmann::json::object()}, std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Two pictures are asked for at the same time, one that exists and one that does not. Each
// callback must be answered, the missing one with null.
TEST_F(FacebookSocialNetworkTest, aPictureComesFromThePictureHostWithoutTheToken) {
    TestSupport::ExpectedErrorLog expectedErrors;
    sdk->loggedIn = true;
    graph.AddPicture("101");
    auto network = Network();
    std::vector<std::shared_ptr<const SocialNetworkPicture>> pictures;
    network->FetchUserTexture("101", [&](auto picture) { pictures.push_back(picture); });
    network->FetchUserTexture("102", [&](auto picture) { pictures.push_back(picture); });
    ASSERT_TRUE(PumpUntil([&] { return pictures.size() == 2 && Quiet(); }));

    const auto& png = FakeGraphApi::PicturePng();
    // The answers may arrive in either order, so the picture is whichever of the two is not null.
    std::shared_ptr<const SocialNetworkPicture> found = pictures[0] ? pictures[0] : pictures[1];
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->bytes, std::vector<std::uint8_t>(png.begin(), png.end()));
    EXPECT_TRUE(pictures[0] == nullptr || pictures[1] == nullptr) << "102 has no picture";
    // Only 101 gets as far as the picture host; for 102 the fetch ends before a download is
    // started.
    ASSERT_EQ(graph.PictureHost().Requests().size(), 1u);
    // The picture lies on a host other than Graph's, and the user token must not travel there.
    EXPECT_EQ(graph.PictureHost().Requests()[0].Header("Authorization"), "");
    EXPECT_EQ(graph.PictureHost().Requests()[0].path, "/pictures/101.png");
    EXPECT_EQ(log.CountContaining("101/picture?width=256&height=256 raw result: " + std::to_string(png.size()) + " bytes"), 1);
}

// The body has no end, so its size can only be checked while it arrives; a check after the
// download would not be reached. The caller still gets one answer, a null picture.
TEST_F(FacebookSocialNetworkTest, anEndlessPictureStopsAtItsLimitAsItArrivesAndGivesNoPicture) {
    TestSupport::ExpectedErrorLog expectedErrors;
    sdk->loggedIn = true;
    graph.AddPicture("101");
    graph.SetEndlessPictures(true);
    auto network = Network();
    std::vector<std::shared_ptr<const SocialNetworkPicture>> pictures;
    network->FetchUserTexture("101", [&](auto picture) { pictures.push_back(picture); });
    ASSERT_TRUE(PumpUntil([&] { return pictures.size() == 1 && Quiet(); }));
    EXPECT_EQ(pictures[0], nullptr);
    // Built from the constant, so a changed limit does not break the test.
    EXPECT_EQ(log.CountContaining("larger than the " + std::to_string(GraphApi::MAX_PICTURE_BYTES) + " bytes it may hold"), 1);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::SocialNetworks
