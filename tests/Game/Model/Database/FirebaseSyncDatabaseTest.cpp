// The cloud sync database against the loopback identity and functions fakes, with the
// realtime database in memory: a new device, linking a new and an owned social account, a
// restart while linked, a disconnect, one mid-link, the link check's mismatches, calls and
// the social-id lookup. Every log line is scanned for tokens and the API key.
#include "Game/Model/Database/FirebaseSyncDatabase.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "CloudTestBench.h"
#include "Engine/Services/AppInfo.h"
#include "Game/Model/Boosters/Booster.h"
#include "Game/Model/Database/IdentityClient.h"
#include "Game/Model/Database/PublicProfileSync.h"
#include "Game/Model/Database/SocialSyncs.h"
#include "Game/Model/Levels/LevelProgress.h"
#include "Map/Model/MapModel.h"
#include "Shared/Model/Consent.h"
#include "Shared/Model/Currencies/CoinsCurrency.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/Database/MemoryRealtimeDatabase.h"
#include "Shared/Model/Database/PublicProfile.h"
#include "Shared/Model/Database/ServerFunctions.h"
#include "Shared/Model/ModelRegistry.h"
#include "Shared/Model/Trackings/Tracking.h"
#include "Shared/Model/TypeFactory.h"
#include "TestSocialNetwork.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Game::Model::Database {
namespace {

using Engine::LogLevel;
using Shared::Model::Currencies::Currency;
using Shared::Model::Database::MemoryRealtimeDatabase;
using Shared::Model::Database::SyncDatabase;
using State = FirebaseSyncDatabase::State;
using namespace std::chrono_literals;

// Counts one-time reads, to see that a lookup asks once.
class CountingDatabase final : public MemoryRealtimeDatabase {
public:
    // Paths in the order asked, failing ones included. Starting the database may read as well, so
    // a test that compares this list clears it after Started().
    std::vector<std::string> reads;
    // Reads of these paths fail, answered on the next pass of the main-thread queue.
    std::set<std::string> failingReads;
    // Notes the path first, then either fails the read or passes it on to the in-memory tree.
    // Because the note comes before the check, a refused read counts as asked just like an
    // answered one.
    void Get(const std::string& path, ReadCallback callback) override {
        reads.push_back(path);
        if (failingReads.contains(path)) {
            // Posted, not called here, so the caller has returned from Get before its callback
            // runs. The callback is moved into the lambda because it must outlive this call.
            Engine::Services::Dispatcher().Post([callback = std::move(callback)] {
                callback(Shared::Model::Database::DatabaseError{"read refused"},
                         Shared::Model::Database::DataSnapshot{});
            });
            return;
        }
        MemoryRealtimeDatabase::Get(path, std::move(callback));
    }
};

// Tallies how one call was answered. Responses and errors are counted apart, so a second answer of
// either kind shows up in total() and isn't hidden behind the last value.
struct CallAnswers {
    int responses = 0;
    int errors = 0;
    nlohmann::json response;
    std::string error;
    int total() const { return responses + errors; }
};

// Shared set-up: the constructor only registers the database type, and the database itself comes
// up on the first Database() or Started(). Tests can therefore seed accounts, progress or failures
// before it exists.
class FirebaseSyncDatabaseTest : public ::testing::Test {
protected:
    static constexpr const char* FACEBOOK_ID = CloudTestBench::FACEBOOK_ID;

    // The settings go in before the registration, which depends on them: with incomplete settings
    // the type isn't registered and the stub is used.
    FirebaseSyncDatabaseTest() {
        Engine::Services::SetOnlineSettings(Engine::OnlineSettings(nlohmann::json{{"firebase", bench.SettingsSection()}}));
        // The lambda reads the member tree when it is called, not now. A test may put a new tree
        // in place and reset the models, and the next database then works on that one.
        FirebaseSyncDatabase::RegisterIfConfigured([this](const CloudSettings&, IdentityClient&) { return tree; });
    }
    ~FirebaseSyncDatabaseTest() override {
        // The database goes while the fakes it may still talk to are there.
        Shared::Model::ModelRegistry::ResetAllForTests();
        // The registered factory holds a pointer to this fixture, so it has to be gone before the
        // fixture is.
        Shared::Model::TypeFactory<SyncDatabase>::Unregister(SyncDatabase::FIREBASE_TYPE);
        Engine::Services::ResetOnlineToDefaults();
    }
    // Runs before the destructor, so the database is still alive and its last work is finished
    // before the log is scanned; lines written late are covered too.
    void TearDown() override {
        EXPECT_TRUE(CloudTestBench::Settle());
        bench.ExpectNoSecretInLog();
    }

    // Makes the database if there is none yet and doesn't pump, so a test can look at the state
    // right after construction. The cast to a reference throws std::bad_cast if the stub was made
    // instead.
    FirebaseSyncDatabase& Database() { return dynamic_cast<FirebaseSyncDatabase&>(SyncDatabase::instance()); }
    // The database made and settled as a new device: anonymous, with its user.
    FirebaseSyncDatabase& Started() {
        auto& database = Database();
        EXPECT_TRUE(CloudTestBench::PumpUntil([&] { return database.state() == State::Anonymous && CloudTestBench::Quiet(); }));
        return database;
    }
    // Both conditions must hold in the same check. The state alone could be reached while reads
    // and writes that belong to it are still under way, and the assertions that follow look at
    // their results.
    bool SettleIn(FirebaseSyncDatabase& database, State state) {
        return CloudTestBench::PumpUntil([&] { return database.state() == state && CloudTestBench::Quiet(); });
    }
    // Makes one call and checks the rule every call has to keep: exactly one answer, as a response
    // or an error, and not before Call has returned. The lambdas write to the local answers by
    // reference, so the helper waits for the answer before returning.
    CallAnswers Call(SyncDatabase& database, const std::string& method, const nlohmann::json& parameters) {
        CallAnswers answers;
        database.Call(
            method, parameters,
            [&](const nlohmann::json& response) {
                ++answers.responses;
                answers.response = response;
            },
            [&](const std::exception_ptr& error) {
                ++answers.errors;
                // An exception_ptr can't be looked into directly; rethrowing it is the way to get
                // at the message.
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& e) {
                    answers.error = e.what();
                }
            });
        EXPECT_EQ(answers.total(), 0) << "a call answered inside itself";
        EXPECT_TRUE(CloudTestBench::PumpUntil([&] { return answers.total() > 0; }, 30s));
        // Pumps on after the first answer, so a second one would arrive before the count is
        // compared with 1.
        EXPECT_TRUE(CloudTestBench::Settle());
        EXPECT_EQ(answers.total(), 1);
        return answers;
    }
    // What another device left in the cloud for a social account owned by `owner`.
    void SeedOwnedAccount(const std::string& owner) {
        // A link is two records that point at each other: the social account names its user, and
        // the user names its social account. The link check reads both, so both are needed for an
        // account without a mismatch.
        tree->WriteByOtherClient(std::string("facebookUsers/") + FACEBOOK_ID + "/private/uid", owner);
        tree->WriteByOtherClient("facebookUids/" + owner, FACEBOOK_ID);
        // Runs what the two writes queued on the main thread, so it isn't mixed up with the start
        // of the database.
        Engine::Services::Dispatcher().RunPending();
    }

    // Members are destroyed in reverse order, after the destructor's body: the tree and the social
    // network go first and the bench with its fakes last.
    CloudTestBench bench;
    TestSocialNetworkRegistration social{FACEBOOK_ID, CloudTestBench::FACEBOOK_TOKEN};
    std::shared_ptr<CountingDatabase> tree = std::make_shared<CountingDatabase>();
};

// Covers the state before any social account is involved: a user exists at the identity service
// and the anonymous syncs run, but nothing is written under the link or level paths.
TEST_F(FirebaseSyncDatabaseTest, aNewDeviceSignsInAnonymouslyAndWritesNoLinkRecords) {
    // Accepted before the database is made, so the consent sync has a value to send when it
    // starts; the timestamp is looked for under the new user's id below.
    Shared::Model::Consent::instance().Accept();
    auto& database = Started();
    EXPECT_TRUE(bench.log.Has(LogLevel::Info, "SyncDatabase: Using Firebase"));
    ASSERT_TRUE(database.userId().has_value());
    const std::string uid = *database.userId();
    EXPECT_TRUE(bench.identity.Users().contains(uid));
    EXPECT_EQ(Shared::Model::Trackings::Tracking::instance().userId(), uid);
    EXPECT_FALSE(database.synced());
    EXPECT_EQ(database.facebookUid(), std::nullopt);
    EXPECT_TRUE(bench.log.Has(LogLevel::Info, "FirebaseSyncDatabase: Firebase InitializeFirebaseUser success: " + uid));
    EXPECT_TRUE(bench.log.Has(LogLevel::Info, "FirebaseSyncDatabase: Firebase user changed: " + uid + " (anonymous)"));
    EXPECT_TRUE(bench.log.Has(LogLevel::Info, "FirebaseSyncDatabase: Firebase StartAnonymousSync for userId " + uid));
    EXPECT_TRUE(bench.log.Has(LogLevel::Info, "FirebaseSyncDatabase: Firebase device token awaited"));
    EXPECT_FALSE(tree->tree().contains("facebookUsers"));
    EXPECT_FALSE(tree->tree().contains("facebookUids"));
    EXPECT_FALSE(tree->tree().contains("levelProgress"));
    // The anonymous syncs: consent and the player's own profile under the anonymous user.
    EXPECT_TRUE(tree->ValueAt("consent/" + uid + "/AcceptedPrivacyPolicyAt").is_number_integer()) << tree->tree().dump();
    ASSERT_NE(Shared::Model::Database::PublicProfile::me(), nullptr);
    EXPECT_EQ(Shared::Model::Database::PublicProfile::me()->userId(), uid);
    EXPECT_NE(database.consentSync(), nullptr);
    EXPECT_NE(database.eventMemberSync(), nullptr);
    ASSERT_NE(database.publicProfileSync(), nullptr);
    EXPECT_EQ(database.publicProfileSync()->subscriptionCount(), 1);
    // Still null because no link has happened. After a link and a disconnect the object stays and
    // only stops running, so null and not running are different cases.
    EXPECT_EQ(database.socialSyncs(), nullptr);
}

// Progress is made on the device before connecting, and the test then follows each value to its
// place in the cloud: the map level and boosters under the social account, the started levels
// under the user id.
TEST_F(FirebaseSyncDatabaseTest, connectingANewSocialAccountLinksTheAnonymousUserAndRewardsOnce) {
    auto& map = Map::Model::MapModel::instance();
    map.SetCurrentLevelNumberUncapped(12);
    map.Save();
    auto& level = Levels::LevelProgress::FindOrInitializeByLevelNumber(3);
    level.startedCount = 4;
    level.Save();
    auto* booster = Boosters::Booster::FindAll().front();
    booster->SetCards(6);
    booster->Save();
    auto& database = Started();
    // Friends are added before the connection, as the social syncs subscribe to them once linked;
    // the two here become the friendSyncCount of 2.
    social.network().AddFriend("101", "Ann");
    social.network().AddFriend("102", "Ben");
    // A copy, because userId() may change during the link and the point is to compare it with the
    // value from before.
    const std::string anonymousId = *database.userId();
    const int diamonds = Currency::diamonds().value();
    std::vector<bool> synced;
    // Subscribed before connecting, so no event is missed. The flag is true for the first link of
    // an account and false when the account was already linked; the vector also shows that it was
    // raised just once.
    auto subscription = database.OnDatabaseSynced().Subscribe([&](bool first) { synced.push_back(first); });

    social.network().SetConnectedNow(true);
    ASSERT_TRUE(SettleIn(database, State::LinkedAndSynced));

    EXPECT_EQ(database.userId(), anonymousId);  // the anonymous user became the linked one
    EXPECT_EQ(database.facebookUid(), FACEBOOK_ID);
    EXPECT_EQ(bench.identity.Users().at(anonymousId).facebookId, FACEBOOK_ID);
    EXPECT_EQ(tree->ValueAt("facebookUids/" + anonymousId), FACEBOOK_ID);
    EXPECT_EQ(tree->ValueAt(std::string("facebookUsers/") + FACEBOOK_ID + "/private/uid"), anonymousId);
    EXPECT_TRUE(tree->ValueAt(std::string("facebookUsers/") + FACEBOOK_ID + "/private/createdAt").is_number_integer());
    EXPECT_EQ(synced, std::vector<bool>{true});
    // The first link of a new account pays 20 diamonds on top of what the device had; the other
    // link paths in these tests pay nothing.
    EXPECT_EQ(Currency::diamonds().value(), diamonds + 20);
    EXPECT_TRUE(database.synced());
    // The progress syncs run under the social account, and the player's levels under the user.
    const std::string account = std::string("facebookUsers/") + FACEBOOK_ID;
    EXPECT_EQ(tree->ValueAt(account + "/public/Map/CurrentLevelNumber"), 12);
    EXPECT_EQ(tree->ValueAt(account + "/private/Booster/" + Shared::Model::EnumUtil::Name(booster->name()) + "/Cards"), 6)
        << tree->tree().dump();
    EXPECT_EQ(tree->ValueAt("levelProgress/" + anonymousId + "/3/StartedCount"), 4) << tree->tree().dump();
    ASSERT_NE(database.socialSyncs(), nullptr);
    EXPECT_EQ(database.socialSyncs()->friendSyncCount(), 2u);
    EXPECT_TRUE(bench.log.Has(LogLevel::Info, "FirebaseSyncDatabase: Subscribing to 2 friends"));
    // These two lines end with the user id, which is only known at run time, so it is appended;
    // the lines of the next loop are compared as they stand.
    for (const char* line : {"FirebaseSyncDatabase: Firebase StopAnonymousSync for userId ", "FirebaseSyncDatabase: Firebase storing uid "})
        EXPECT_TRUE(bench.log.Has(LogLevel::Info, line + anonymousId)) << line;
    for (const char* line : {"Firebase uid doesn't exist - creating it", "Firebase stored uid", "Firebase stored createdAt",
                             "Firebase facebookUid doesn't exist - creating it", "Firebase stored facebookUid"})
        EXPECT_TRUE(bench.log.Has(LogLevel::Info, std::string("FirebaseSyncDatabase: ") + line)) << line;
    EXPECT_EQ(bench.log.Count(LogLevel::Error), 0);
}

// The social account already belongs to another user, so the anonymous user can't be linked to it.
// The database deletes the anonymous user, signs in as the owner and takes the starter amounts off
// the device's coins and diamonds.
TEST_F(FirebaseSyncDatabaseTest, anAlreadyAssociatedAccountDeletesTheAnonymousUserAndTakesTheStarterGiftsBack) {
    const std::string owner = bench.identity.AddLinkedUser(FACEBOOK_ID);
    // Seeded before the database starts, so the link check finds both records in agreement and has
    // nothing to create.
    SeedOwnedAccount(owner);
    auto& database = Started();
    const std::string anonymousId = *database.userId();
    // Set above the starter amount so that what was earned can be told from what was given. With
    // 50 coins to start, 55 becomes 5 after the link; 57 diamonds become 7.
    Currency::coins().SetValue(Currency::coins().initialValue() + 5);
    Currency::diamonds().SetValue(Currency::diamonds().initialValue() + 7);
    std::vector<bool> synced;
    auto subscription = database.OnDatabaseSynced().Subscribe([&](bool first) { synced.push_back(first); });

    social.network().SetConnectedNow(true);
    ASSERT_TRUE(SettleIn(database, State::LinkedAndSynced));

    EXPECT_TRUE(bench.log.Has(LogLevel::Info, "FirebaseSyncDatabase: Firebase credentials already associated - deleting anonymous user"));
    EXPECT_TRUE(bench.log.Has(LogLevel::Info, "FirebaseSyncDatabase: Delete success"));
    EXPECT_FALSE(bench.identity.Users().contains(anonymousId));
    EXPECT_EQ(database.userId(), owner);
    EXPECT_EQ(Shared::Model::Trackings::Tracking::instance().userId(), owner);
    // False, since the account was linked before; that also means no reward, which the diamond
    // count confirms.
    EXPECT_EQ(synced, std::vector<bool>{false});
    EXPECT_EQ(Currency::coins().value(), 5);
    EXPECT_EQ(Currency::diamonds().value(), 7);
    EXPECT_TRUE(bench.log.Has(LogLevel::Info, "FirebaseSyncDatabase: Firebase uid ok"));
    EXPECT_TRUE(bench.log.Has(LogLevel::Info, "FirebaseSyncDatabase: Firebase facebookUid ok"));
    EXPECT_EQ(bench.log.Count(LogLevel::Error), 0);
}

TEST_F(FirebaseSyncDatabaseTest, aRestartWhileLinkedSignsInWithoutLinkingAndRaisesSyncedFalse) {
    std::string linkedId;
    {
        // The braces end the life of this reference before the reset below destroys the database
        // it refers to. Only the id is carried over, as a copy.
        auto& first = Started();
        social.network().SetConnectedNow(true);
        ASSERT_TRUE(SettleIn(first, State::LinkedAndSynced));
        linkedId = *first.userId();
    }
    // A new process: the models and the social network come back from the store, still connected.
    Shared::Model::ModelRegistry::ResetAllForTests();
    // Read after the reset, so it is the amount loaded from the store, with the reward of the
    // first run in it. An unchanged amount later shows the reward wasn't paid again.
    const int diamonds = Currency::diamonds().value();
    // Connected before the database is made, so the new database finds the connection already
    // there at its start and gets no change event for it.
    social.network().SetConnectedNow(true);
    // The first run logged some of the same lines, so they are removed to let the checks below
    // speak for the restart only.
    bench.log.lines.clear();
    const int signInsBefore = bench.identity.Calls("accounts:signInWithIdp");

    // Database() and not Started(): this start ends as linked, so waiting for a settled anonymous
    // state would run into the time limit. It also leaves room to subscribe before anything is
    // pumped.
    auto& database = Database();
    std::vector<bool> synced;
    auto subscription = database.OnDatabaseSynced().Subscribe([&](bool first) { synced.push_back(first); });
    ASSERT_TRUE(SettleIn(database, State::LinkedAndSynced));

    EXPECT_TRUE(bench.log.Has(LogLevel::Info, "FirebaseSyncDatabase: Firebase found existing user: " + linkedId));
    EXPECT_TRUE(bench.log.Has(LogLevel::Info, "FirebaseSyncDatabase: Firebase existing user is anonymous? False"));
    EXPECT_TRUE(bench.log.Has(LogLevel::Info, "FirebaseSyncDatabase: Firebase StartAnonymousSync for userId " + linkedId));
    EXPECT_EQ(database.userId(), linkedId);
    EXPECT_EQ(synced, std::vector<bool>{false});
    EXPECT_EQ(Currency::diamonds().value(), diamonds);
    // Counted over both runs: the one sign-up is that of the first run, so the restart made no new
    // user.
    EXPECT_EQ(bench.identity.Calls("accounts:signUp"), 1);
    EXPECT_EQ(bench.identity.Calls("accounts:signInWithIdp"), signInsBefore + 1);
    // Linking and signing in use the same endpoint; a request that carries an ID token is a link.
    // The count goes over both runs, so 1 is the link of the first run and the restart added none.
    // Each comparison adds 0 or 1.
    int links = 0;
    for (const auto& request : bench.identity.Server().Requests())
        links += request.path == "/v1/accounts:signInWithIdp" && request.body.find("\"idToken\"") != std::string::npos;
    EXPECT_EQ(links, 1) << "the restart linked again";
}

// The disconnect has two halves. Inside SetConnectedNow(false) the ids are dropped, the progress
// is reset and a new sign-in begins; the new anonymous user comes only once the queue is pumped.
TEST_F(FirebaseSyncDatabaseTest, aDisconnectStopsTheLinkResetsTheProgressAndStartsAFreshAnonymousUser) {
    auto& database = Started();
    social.network().SetConnectedNow(true);
    ASSERT_TRUE(SettleIn(database, State::LinkedAndSynced));
    const std::string linkedId = *database.userId();
    auto& map = Map::Model::MapModel::instance();
    map.SetCurrentLevelNumberUncapped(57);
    map.Save();
    auto* booster = Boosters::Booster::FindAll().front();
    booster->SetCards(9);
    booster->Save();
    // Lets the pushes reach the cloud first, so the values compared after the disconnect are known
    // to have been there before it.
    ASSERT_TRUE(CloudTestBench::Settle());
    const std::string account = std::string("facebookUsers/") + FACEBOOK_ID;
    ASSERT_EQ(tree->ValueAt(account + "/public/Map/CurrentLevelNumber"), 57);
    // A copy of the whole booster branch, not just the one changed, so that a reset leaking to the
    // cloud for any booster would be noticed.
    const nlohmann::json boostersBefore = tree->ValueAt(account + "/private/Booster");

    social.network().SetConnectedNow(false);
    // Checked without pumping: the connection handler has done all this by the time
    // SetConnectedNow returns, and the old user is already gone while the new one is still
    // awaited.
    EXPECT_EQ(database.userId(), std::nullopt);
    EXPECT_EQ(database.facebookUid(), std::nullopt);
    EXPECT_EQ(database.state(), State::SigningIn);
    EXPECT_FALSE(database.synced());
    EXPECT_EQ(map.currentLevelNumberUncapped(), 1);
    EXPECT_TRUE(bench.log.Has(LogLevel::Info, "FirebaseSyncDatabase: FirebaseSyncDatabase.OnConnectionChanged start"));
    EXPECT_TRUE(bench.log.Has(LogLevel::Info, "FirebaseSyncDatabase: FirebaseSyncDatabase.OnConnectionChanged finished"));

    ASSERT_TRUE(SettleIn(database, State::Anonymous));
    const std::string freshId = *database.userId();
    EXPECT_NE(freshId, linkedId);
    // The reset stayed on the device: the account keeps its level and boosters.
    EXPECT_EQ(tree->ValueAt(account + "/public/Map/CurrentLevelNumber"), 57);
    EXPECT_EQ(tree->ValueAt(account + "/private/Booster"), boostersBefore);
    EXPECT_EQ(booster->cards(), 0);
    // The social syncs are kept after a disconnect but stopped, so the pointer is valid here.
    EXPECT_FALSE(database.socialSyncs()->running());
    EXPECT_TRUE(bench.identity.Users().contains(freshId));
    EXPECT_EQ(bench.identity.Users().at(freshId).facebookId, "");

    // Connecting again links once: one connection handler for the life of the database.
    const int signInsBefore = bench.identity.Calls("accounts:signInWithIdp");
    social.network().SetConnectedNow(true);
    ASSERT_TRUE(SettleIn(database, State::LinkedAndSynced));
    EXPECT_EQ(bench.identity.Calls("accounts:signInWithIdp"), signInsBefore + 2);  // link, then sign-in
}

// The counterpart to settling before the disconnect: here the pushes are still waiting when the
// reset happens. They must carry the values from before it, so the cloud gets level 64 and 7 cards
// while the device goes back to level 1 and 0 cards.
TEST_F(FirebaseSyncDatabaseTest, aDisconnectRightAfterProgressSendsTheProgressNotTheReset) {
    auto& database = Started();
    social.network().SetConnectedNow(true);
    ASSERT_TRUE(SettleIn(database, State::LinkedAndSynced));
    // Progress made offline or a moment before the disconnect: its pushes are still queued.
    auto& map = Map::Model::MapModel::instance();
    map.SetCurrentLevelNumberUncapped(64);
    map.Save();
    auto* booster = Boosters::Booster::FindAll().front();
    booster->SetCards(7);
    booster->Save();

    // No Settle before this line on purpose; pumping would send the pushes and the order under
    // test would be lost.
    social.network().SetConnectedNow(false);
    EXPECT_FALSE(database.synced());
    ASSERT_TRUE(SettleIn(database, State::Anonymous));
    EXPECT_EQ(map.currentLevelNumberUncapped(), 1) << "the device starts over";
    EXPECT_EQ(booster->cards(), 0);
    const std::string account = std::string("facebookUsers/") + FACEBOOK_ID;
    EXPECT_EQ(tree->ValueAt(account + "/public/Map/CurrentLevelNumber"), 64) << tree->tree().dump();
    EXPECT_EQ(tree->ValueAt(account + "/private/Booster/" + Shared::Model::EnumUtil::Name(booster->name()) + "/Cards"),
              7)
        << tree->tree().dump();
}

// Coins and diamonds stay on the device through a disconnect; connecting the same account
// again must not take the starter amounts off them a second time, whether the first link
// made the account or found it with progress.
struct ReconnectCase {
    std::string name;
    bool accountOwnedElsewhere;
    // Added to the starter amount before the first link, while the two AfterLink fields are
    // absolute amounts.
    int coinsAboveStart;
    int diamondsAboveStart;
    int coinsAfterLink;
    int diamondsAfterLink;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by its name, not as raw
// bytes.
void PrintTo(const ReconnectCase& c, std::ostream* os) { *os << c.name; }

class ReconnectTest : public FirebaseSyncDatabaseTest, public ::testing::WithParamInterface<ReconnectCase> {};

// The first link sets the expected amounts; after that the same account is disconnected and
// connected twice, the second time with a restart in between, and the amounts must not move.
TEST_P(ReconnectTest, connectingTheSameAccountAgainKeepsTheCoinsAndDiamondsOfTheFirstLink) {
    const auto& c = GetParam();
    // Only the second case seeds an owner, which sends the first link down the path for an account
    // that is already associated.
    if (c.accountOwnedElsewhere) SeedOwnedAccount(bench.identity.AddLinkedUser(FACEBOOK_ID));
    auto& database = Started();
    Currency::coins().SetValue(Currency::coins().initialValue() + c.coinsAboveStart);
    Currency::diamonds().SetValue(Currency::diamonds().initialValue() + c.diamondsAboveStart);

    social.network().SetConnectedNow(true);
    ASSERT_TRUE(SettleIn(database, State::LinkedAndSynced));
    ASSERT_EQ(Currency::coins().value(), c.coinsAfterLink);
    ASSERT_EQ(Currency::diamonds().value(), c.diamondsAfterLink);

    // The old reference is still good at the disconnect of both rounds, because the only reset
    // comes after it in the second. From there on Database() fetches the current object anew.
    for (const char* step : {"reconnect", "reconnect after a restart"}) {
        social.network().SetConnectedNow(false);
        ASSERT_TRUE(SettleIn(database, State::Anonymous)) << step;
        // Reset while disconnected, and connected again before the new database is made, so
        // whatever keeps the starter amounts from being taken twice has to survive in the store
        // and not just in memory.
        if (std::string(step) == "reconnect after a restart") Shared::Model::ModelRegistry::ResetAllForTests();
        social.network().SetConnectedNow(true);
        ASSERT_TRUE(SettleIn(Database(), State::LinkedAndSynced)) << step;
        EXPECT_EQ(Currency::coins().value(), c.coinsAfterLink) << step;
        EXPECT_EQ(Currency::diamonds().value(), c.diamondsAfterLink) << step;
    }
}

INSTANTIATE_TEST_SUITE_P(
    FirstLinks, ReconnectTest,
    // Both starter amounts are 50; a new account adds 20 diamonds.
    ::testing::Values(ReconnectCase{"new account keeps the starter gifts and the reward", false, 5, 7, 55, 77},
                      ReconnectCase{"account with progress loses the starter gifts once", true, 5, 7, 5, 7}),
    TestSupport::NameFrom<&ReconnectCase::name>{});

// The answer to the link arrives after the player has left. It must not bring back the old user,
// write link records, raise the synced state or pay the reward.
TEST_F(FirebaseSyncDatabaseTest, aDisconnectWhileTheLinkIsOnItsWayLetsTheLateLinkChangeNothing) {
    auto& database = Started();
    const int diamonds = Currency::diamonds().value();
    social.network().SetConnectedNow(true);
    // The state changes inside SetConnectedNow, before any request is answered.
    EXPECT_EQ(database.state(), State::Connecting);
    // The link request is at the service when the player disconnects.
    ASSERT_TRUE(CloudTestBench::PumpUntil([&] { return bench.identity.Calls("accounts:signInWithIdp") == 1; }));
    // Taken while the link is still open, when the user is the first anonymous one; the user after
    // the disconnect has to be a different one.
    const std::string anonymousId = *database.userId();
    social.network().SetConnectedNow(false);

    ASSERT_TRUE(SettleIn(database, State::Anonymous));
    EXPECT_NE(database.userId(), anonymousId);
    EXPECT_TRUE(bench.identity.Users().contains(*database.userId()));
    // The identity client keeps its own current user. It must agree with the database's, or a late
    // link answer would have replaced one of them.
    EXPECT_EQ(database.identity()->currentUser()->localId, *database.userId());
    EXPECT_TRUE(database.identity()->currentUser()->anonymous);
    EXPECT_FALSE(database.synced());
    EXPECT_EQ(database.facebookUid(), std::nullopt);
    EXPECT_EQ(Currency::diamonds().value(), diamonds);
    EXPECT_FALSE(tree->tree().contains("facebookUids"));
    EXPECT_FALSE(tree->tree().contains("facebookUsers"));
    EXPECT_EQ(bench.log.CountContaining("Firebase storing uid"), 0);
}

// Each case plants one of the two link records with a foreign value. A foreign user at the social
// account clears the user id, a foreign social account at the user clears the social id; in both
// the state stays short of linked and no synced event is raised.
TEST_F(FirebaseSyncDatabaseTest, aLinkRecordOfAnotherUserStopsTheSocialSyncsWithoutATrigger) {
    TestSupport::ExpectedErrorLog expectedErrors;
    struct Case {
        const char* name;
        const char* facebookId;
        const char* uidAtSocialAccount;  // "" for none
        const char* socialIdAtUser;      // "" for none
        // Only the start of the message, since in the first case it goes on with the user id made
        // at run time.
        const char* errorStart;
        bool userIdKept;
        bool facebookUidKept;
    };
    const Case cases[] = {
        {"the social account names another user", "5001", "someone-else", "",
         "FirebaseSyncDatabase: Firebase user ids don't match: someone-else vs. ", false, true},
        {"the user names another social account", "5002", "", "9999", "FirebaseSyncDatabase: Firebase facebook uids don't match: 9999 vs. 5002",
         true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Shared::Model::ModelRegistry::ResetAllForTests();
        // A fresh tree per case, so the records planted by the previous one can't cause the
        // mismatch. It is set after the reset and before Started(), which is when the factory
        // picks it up.
        tree = std::make_shared<CountingDatabase>();
        Engine::Services::Settings().SetString("CloudUser.localId", "");
        // Each case has its own account and token, and the identity fake must know the pair before
        // the link presents it.
        const std::string token = std::string("EAAB-token-of-") + c.facebookId;
        bench.identity.AddFacebookToken(token, c.facebookId);
        social.network().user = c.facebookId;
        social.network().token = token;
        auto& database = Started();
        const std::string uid = *database.userId();
        // Tests the first character, which is the terminating zero for an empty text, so a case
        // plants only the record it names.
        if (*c.uidAtSocialAccount)
            tree->WriteByOtherClient(std::string("facebookUsers/") + c.facebookId + "/private/uid", c.uidAtSocialAccount);
        if (*c.socialIdAtUser) tree->WriteByOtherClient("facebookUids/" + uid, c.socialIdAtUser);
        std::vector<bool> synced;
        auto subscription = database.OnDatabaseSynced().Subscribe([&](bool first) { synced.push_back(first); });
        bench.log.lines.clear();

        social.network().SetConnectedNow(true);
        // Waits for the error and not for a state, as a stopped link ends in neither of the linked
        // states that SettleIn could wait for.
        ASSERT_TRUE(CloudTestBench::PumpUntil([&] { return bench.log.Count(LogLevel::Error) > 0 && CloudTestBench::Quiet(); }));
        EXPECT_EQ(bench.log.CountContaining(c.errorStart), 1);
        EXPECT_EQ(database.userId().has_value(), c.userIdKept);
        EXPECT_EQ(database.facebookUid().has_value(), c.facebookUidKept);
        EXPECT_NE(database.state(), State::Linked);
        EXPECT_NE(database.state(), State::LinkedAndSynced);
        EXPECT_TRUE(synced.empty());
        EXPECT_FALSE(database.synced());
        // Leaves the network disconnected and the queue empty, so the next case starts with no
        // connection and no late answers.
        social.network().SetConnectedNow(false);
        ASSERT_TRUE(CloudTestBench::Settle());
        // This token is made up in the loop and so has to be handed over by name. It is checked
        // within the round because the next one clears the log lines.
        bench.ExpectNoSecretInLog({token});
    }
}

// Goes through the ways a call can end: a response, an error without a request when offline, a
// time-out, and a callback that throws. Each has to come to exactly one answer.
TEST_F(FirebaseSyncDatabaseTest, callsGoToTheCloudFunctionsAndAnswerOnceAlsoOfflineAndSilent) {
    TestSupport::ExpectedErrorLog expectedErrors;
    auto& database = Started();
    const auto event = Call(database, "getCurrentEvent", {{"eventType", "Orb"}});
    EXPECT_EQ(event.responses, 1);
    EXPECT_EQ(event.response["id"], "orb-fake");
    EXPECT_TRUE(bench.log.Has(LogLevel::Info, "Calling getCurrentEvent"));
    EXPECT_EQ(bench.log.CountContaining("FirebaseSyncDatabase: Got response from getCurrentEvent: "), 1);
    // The function saw the signed-in user, so the call carried that user's token.
    EXPECT_EQ(bench.functions.Calls().at(0).uid, *database.userId());

    // The test keeps its own pointer to the app info it installs, so it can switch the connection
    // off and on again through the same object.
    auto app = std::make_shared<Engine::AppInfo>();
    app->internetReachable = false;
    Engine::Services::SetApp(app);
    const auto offline = Call(database, "claimEvent", {{"eventId", "orb-fake"}, {"dryRun", true}});
    EXPECT_EQ(offline.errors, 1);
    EXPECT_EQ(offline.error, FirebaseSyncDatabase::OFFLINE_MESSAGE);
    // The error came from the device itself: nothing was sent.
    EXPECT_EQ(bench.functions.CallCount("claimEvent"), 0);
    app->internetReachable = true;

    // A function that never answers fails once at the time-out; a throwing callback is logged.
    Shared::Model::Database::ServerFunctions::SetCallTimeout(300ms);
    // The server stays silent for 1500 ms, well beyond the 300 ms limit, so the time-out answers
    // first.
    bench.functions.Server().SetBehaviour(Tools::FakeServices::LoopbackServer::Behaviour::StaySilent, 0, 1500ms);
    const auto silent = Call(database, "submitEventScore", {{"eventId", "orb-fake"}, {"score", 2}});
    EXPECT_EQ(silent.errors, 1);
    bench.functions.Server().SetBehaviour(Tools::FakeServices::LoopbackServer::Behaviour::Answer);
    int thrown = 0;
    // Called directly, not through the helper, whose callbacks don't throw. Both callbacks raise
    // the same counter, so 1 means that the exception from the response callback did not lead to
    // the error callback being called as well.
    database.Call("claimEvent", {{"eventId", "orb-fake"}, {"dryRun", false}},
                  [&](const nlohmann::json&) {
                      ++thrown;
                      throw std::runtime_error("popup went away");
                  },
                  [&](const std::exception_ptr&) { ++thrown; });
    // The limit is set through a static function and not on this database, so it is raised again
    // here and not left short.
    Shared::Model::Database::ServerFunctions::SetCallTimeout(20s);
    ASSERT_TRUE(CloudTestBench::PumpUntil([&] { return thrown > 0 && CloudTestBench::Quiet(); }));
    EXPECT_EQ(thrown, 1);
    EXPECT_TRUE(bench.log.Has(LogLevel::Error, "FirebaseSyncDatabase: Potentially callback wasn't called!"));
}

// At a new device's start the events are asked for while the anonymous sign-in is still on its
// way: the call waits for it and goes out with the new user's token; a sign-in that fails lets
// the call fail once, with the reason, instead of leaving it waiting.
TEST_F(FirebaseSyncDatabaseTest, aCallMadeWhileTheAnonymousSignInIsOnItsWayWaitsForItsAnswer) {
    // The failing sign-in first: it stores no user, so the second start signs in anew.
    for (const bool signInFails : {true, false}) {
        SCOPED_TRACE(signInFails ? "the sign-in fails" : "the sign-in succeeds");
        // Optional so that errors are expected in the failing pass only; it is made anew in each
        // pass and ends with it.
        std::optional<TestSupport::ExpectedErrorLog> expectedErrors;
        if (signInFails) {
            expectedErrors.emplace();
            bench.identity.Server().SetBehaviour(Tools::FakeServices::LoopbackServer::Behaviour::FailWithStatus, 500);
        }
        // Not Started(), which would pump until the sign-in is over. The call has to be made while
        // the state is still SigningIn.
        auto& database = Database();
        ASSERT_EQ(database.state(), State::SigningIn);
        const auto event = Call(database, "getCurrentEvent", {{"eventType", "Orb"}});
        if (signInFails) {
            EXPECT_EQ(event.errors, 1);
            EXPECT_NE(event.error.find("no ID token"), std::string::npos) << event.error;
            // No call reached the functions: without a token the call is failed on the device,
            // with that reason in its message.
            EXPECT_EQ(bench.functions.CallCount("getCurrentEvent"), 0);
        } else {
            EXPECT_EQ(event.responses, 1) << event.error;
            // The fake counts over both passes, so exactly one call also confirms that the failed
            // pass sent nothing later.
            ASSERT_EQ(bench.functions.Calls().size(), 1u);
            ASSERT_TRUE(database.userId().has_value());
            EXPECT_EQ(bench.functions.Calls().at(0).uid, *database.userId());
        }
        // Drops this pass's database before the identity fake answers again, so the next pass gets
        // a new one that begins in SigningIn.
        Shared::Model::ModelRegistry::ResetAllForTests();
        bench.identity.Server().SetBehaviour(Tools::FakeServices::LoopbackServer::Behaviour::Answer);
    }
}

TEST_F(FirebaseSyncDatabaseTest, disposeAnswersOpenCallsOnceAndLaterCallsFail) {
    auto& database = Started();
    // Silent for a second, so the call is certain to be open when Dispose runs.
    bench.functions.Server().SetBehaviour(Tools::FakeServices::LoopbackServer::Behaviour::StaySilent, 0, 1000ms);
    int errors = 0;
    int responses = 0;
    // Not the Call helper, which would wait for the answer that this test wants to come from
    // Dispose.
    database.Call("getCurrentEvent", {{"eventType", "Level"}}, [&](const nlohmann::json&) { ++responses; },
                  [&](const std::exception_ptr&) { ++errors; });
    ASSERT_TRUE(CloudTestBench::PumpUntil([&] { return bench.functions.Server().RequestCount() == 1; }));
    // Makes sure there are listeners to begin with; otherwise the zero after Dispose would prove
    // nothing.
    ASSERT_GT(tree->listenerCount(), 0u);
    database.Dispose();
    // Not pumped yet: Dispose itself answers the open call. The same check after Settle shows that
    // the request's own end adds no second answer.
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(bench.log.Has(LogLevel::Info, "Firebase disposed"));
    ASSERT_TRUE(CloudTestBench::Settle());
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(responses, 0);
    // At the app's end every sync is detached and dropped while the models are still there.
    EXPECT_EQ(tree->listenerCount(), 0u);
    EXPECT_EQ(PublicProfileSync::keptCount(), 0u);
    EXPECT_EQ(database.consentSync(), nullptr);
    // A call on a disposed database still gets its one error, and the helper checks that it comes
    // after Call has returned.
    const auto after = Call(database, "getCurrentEvent", {{"eventType", "Level"}});
    EXPECT_EQ(after.errors, 1);
}

// GetFacebookUid answers at once from what it knows and starts a read if it hasn't asked yet, so
// the first lookup gives nothing and a later one the id.
TEST_F(FirebaseSyncDatabaseTest, theSocialIdOfAUserIsReadOnceAndKept) {
    auto& database = Started();
    tree->WriteByOtherClient("facebookUids/rival-7", "777");
    Engine::Services::Dispatcher().RunPending();
    tree->reads.clear();
    EXPECT_EQ(database.GetFacebookUid("rival-7"), std::nullopt);
    EXPECT_EQ(database.GetFacebookUid("rival-7"), std::nullopt);  // asked before the answer came
    ASSERT_TRUE(CloudTestBench::Settle());
    EXPECT_EQ(database.GetFacebookUid("rival-7"), "777");
    // A user without a social id is remembered as well: the second lookup gives nothing and
    // doesn't ask again.
    EXPECT_EQ(database.GetFacebookUid("nobody"), std::nullopt);
    ASSERT_TRUE(CloudTestBench::Settle());
    EXPECT_EQ(database.GetFacebookUid("nobody"), std::nullopt);
    // Five lookups, two reads: three for rival-7 and two for nobody share one read each.
    EXPECT_EQ(tree->reads, (std::vector<std::string>{"facebookUids/rival-7", "facebookUids/nobody"}));
}

// A failed read counts as asked, so the same user isn't read over and over while reads fail. A new
// connection forgets that, and the next lookup reads again.
TEST_F(FirebaseSyncDatabaseTest, aFailedReadOfASocialIdIsTriedAgainOnTheNextConnect) {
    TestSupport::ExpectedErrorLog expectedErrors;
    auto& database = Started();
    tree->WriteByOtherClient("facebookUids/rival-7", "777");
    tree->failingReads.insert("facebookUids/rival-7");
    Engine::Services::Dispatcher().RunPending();
    tree->reads.clear();
    EXPECT_EQ(database.GetFacebookUid("rival-7"), std::nullopt);
    ASSERT_TRUE(CloudTestBench::Settle());
    EXPECT_TRUE(bench.log.Has(LogLevel::Error, "FirebaseSyncDatabase: GetFacebookUid rival-7: read refused"));
    EXPECT_EQ(database.GetFacebookUid("rival-7"), std::nullopt) << "not asked again within the run of that connection";
    EXPECT_EQ(tree->reads, std::vector<std::string>{"facebookUids/rival-7"});

    // Lifted before connecting, so the second read can succeed.
    tree->failingReads.clear();
    social.network().SetConnectedNow(true);
    ASSERT_TRUE(SettleIn(database, State::LinkedAndSynced));
    // Nothing yet, but this lookup starts the new read; the value is there after the next Settle.
    EXPECT_EQ(database.GetFacebookUid("rival-7"), std::nullopt);
    ASSERT_TRUE(CloudTestBench::Settle());
    EXPECT_EQ(database.GetFacebookUid("rival-7"), "777");
}

// The connection is refused before anything changes: the anonymous user keeps its id and state,
// and no link record is written.
TEST_F(FirebaseSyncDatabaseTest, anEmptySocialIdIsRefusedAndLinksNothing) {
    TestSupport::ExpectedErrorLog expectedErrors;
    auto& database = Started();
    const std::string anonymousId = *database.userId();
    social.network().user = "";
    social.network().SetConnectedNow(true);
    // Settle and not SettleIn, because no change of state is expected and Anonymous already holds
    // before the connection.
    ASSERT_TRUE(CloudTestBench::Settle());
    EXPECT_TRUE(bench.log.Has(
        LogLevel::Error,
        "FirebaseSyncDatabase: Firebase cannot connect without the social network's user id and access token"));
    EXPECT_EQ(database.state(), State::Anonymous);
    EXPECT_EQ(database.userId(), anonymousId);
    EXPECT_EQ(database.facebookUid(), std::nullopt);
    EXPECT_FALSE(database.synced());
    EXPECT_FALSE(tree->tree().contains("facebookUsers")) << tree->tree().dump();
    EXPECT_FALSE(tree->tree().contains("facebookUids")) << tree->tree().dump();
    EXPECT_EQ(bench.identity.Users().at(anonymousId).facebookId, "");
}

// Stands outside the fixture, which would register the database with complete settings. The first
// half checks that partial settings leave the stub in use, the second what a database does when
// made without settings all the same.
TEST(FirebaseSyncDatabaseSettingsTest, incompleteSettingsLeaveTheStubAndAMissingBackendFailsCalls) {
    TestSupport::ExpectedErrorLog expectedErrors;
    Shared::Model::CapturedLog log;
    Engine::Services::SetOnlineSettings(Engine::OnlineSettings(nlohmann::json{{"firebase", {{"apiKey", "AIzaSy-only-the-key"}}}}));
    FirebaseSyncDatabase::RegisterIfConfigured();
    EXPECT_FALSE(Shared::Model::TypeFactory<SyncDatabase>::Has(SyncDatabase::FIREBASE_TYPE));
    EXPECT_EQ(dynamic_cast<FirebaseSyncDatabase*>(&SyncDatabase::instance()), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Info, "SyncDatabase: Using stub"));

    // Made without its settings (they went missing after the check): one more look, then no backend.
    Shared::Model::ScopedTypeRegistration<SyncDatabase> registration(SyncDatabase::FIREBASE_TYPE, [] {
        return std::make_unique<FirebaseSyncDatabase>(CloudSettings{}, FirebaseSyncDatabase::DatabaseFactory{});
    });
    // Drops the stub made above; the next instance() is then made through the new registration.
    Shared::Model::ModelRegistry::ResetAllForTests();
    auto& database = dynamic_cast<FirebaseSyncDatabase&>(SyncDatabase::instance());
    EXPECT_TRUE(log.Has(LogLevel::Info, "FirebaseSyncDatabase: TessaroDatabase dependencies missing: apiKey, databaseUrl, identityUrl, functionsUrl"));
    // The second look at the settings is queued by the start. Only when it runs does the error
    // come and the state become NoBackend.
    Engine::Services::Dispatcher().RunPending();
    EXPECT_TRUE(log.Has(LogLevel::Error, "FirebaseSyncDatabase: Could not resolve all Firebase dependencies."));
    EXPECT_EQ(database.state(), State::NoBackend);
    EXPECT_EQ(database.userId(), std::nullopt);
    int errors = 0;
    database.Call("getCurrentEvent", {{"eventType", "Orb"}}, [](const nlohmann::json&) {}, [&](const std::exception_ptr&) { ++errors; });
    // The failure is queued too, so it arrives in this pass and not inside Call.
    Engine::Services::Dispatcher().RunPending();
    EXPECT_EQ(errors, 1);
    for (const auto& line : log.lines) EXPECT_EQ(line.message.find("AIzaSy-only-the-key"), std::string::npos) << line.message;
}

// The database is made directly, without the registry or a backend, as the token handler needs
// neither.
TEST(FirebaseSyncDatabaseMessagingTest, theTokenHandlerNotesTheTokenOnceWithoutShowingIt) {
    Shared::Model::CapturedLog log;
    FirebaseSyncDatabase database(CloudSettings{}, {});
    database.InitializeMessaging();
    // The second call must not add a second handler, which would show as a second line in the log.
    database.InitializeMessaging();
    EXPECT_EQ(log.CountContaining("Firebase device token awaited"), 1);
    database.OnMessagingTokenReceived(std::nullopt);
    EXPECT_TRUE(log.Has(LogLevel::Info, "FirebaseSyncDatabase: Firebase device token not found"));
    database.OnMessagingTokenReceived(std::string("device-token-31c9"));
    // The same token again is recognised and noted once as already received. The token itself must
    // not appear in any line, which the loop checks.
    database.OnMessagingTokenReceived(std::string("device-token-31c9"));
    EXPECT_EQ(log.CountContaining("Firebase device token already received"), 1);
    for (const auto& line : log.lines) EXPECT_EQ(line.message.find("device-token-31c9"), std::string::npos);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Database
