/*
 * Checks SyncDatabase through its singleton: which implementation is picked, how the synced flag
 * is stored, what linking and unlinking do to currencies, map and boosters, and how open calls end
 * on Dispose. Settings, currencies, map and boosters are shared state that the database changes,
 * so the tests set them up first and read them back afterwards. A test that needs a certain stored
 * flag writes it before it first asks for the instance. RunPending plays the part of a frame.
 */
#include "Shared/Model/Database/SyncDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Game/Model/Boosters/Booster.h"
#include "Map/Model/MapModel.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/Currencies/CoinsCurrency.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/Database/CallCancelled.h"
#include "Shared/Model/Database/ServerFunctions.h"
#include "Shared/Model/Settings.h"
#include "Shared/Model/TypeFactory.h"
#include "TestSupport/CaseNames.h"

namespace Tavorin::Tessaro::Shared::Model::Database {
namespace {

using Engine::LogLevel;

TEST(SyncDatabaseTest, stubHasNoUserFailsCallsOnTheNextFrameAndKeepsTheStoredFlag) {
    // Written before the first instance(), so synced() below can only be true because the stored
    // flag was read.
    Engine::Services::Settings().SetInt("SyncDatabase.synced", 1);
    CapturedLog log;
    auto& database = SyncDatabase::instance();
    EXPECT_TRUE(log.Has(LogLevel::Info, "SyncDatabase: Using stub"));
    EXPECT_EQ(database.userId(), std::nullopt);
    EXPECT_EQ(database.GetFacebookUid("u1"), std::nullopt);
    EXPECT_TRUE(database.synced());

    // Without server functions a call fails on the next frame, never at once and never twice.
    int responses = 0;
    int errors = 0;
    database.Call("getCurrentEvent", {{"level", 3}}, [&](const nlohmann::json&) { ++responses; },
                  [&](const std::exception_ptr&) { ++errors; });
    EXPECT_TRUE(log.Has(LogLevel::Info, "Stub for calling getCurrentEvent"));
    EXPECT_EQ(errors, 0);
    Engine::Services::Dispatcher().RunPending();
    EXPECT_EQ(errors, 1);
    // A second frame shows that the failure was delivered once and did not stay queued.
    Engine::Services::Dispatcher().RunPending();
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(responses, 0);
    database.StartSync();
    database.InitializeMessaging();
    database.Dispose();
    EXPECT_TRUE(database.synced());
}

// Takes the place of the Firebase implementation. The user id is set in the constructor, so it is
// known as soon as instance() returns, and the class name becomes the prefix of the settings key.
class SignedInDatabase : public SyncDatabase {
public:
    SignedInDatabase() { SetUserId(std::string("cloud-42")); }
};

TEST(SyncDatabaseTest, implementationIsPickedByNameAndKeysItsFlagUnderItsOwnName) {
    // Must stand before instance(), which looks the implementation up by this name and otherwise
    // falls back to the stub.
    ScopedTypeRegistration<SyncDatabase> firebase(SyncDatabase::FIREBASE_TYPE,
                                                  [] { return std::make_unique<SignedInDatabase>(); });
    CapturedLog log;
    auto& database = SyncDatabase::instance();
    EXPECT_TRUE(log.Has(LogLevel::Info, "SyncDatabase: Using Firebase"));
    EXPECT_EQ(database.GetPrefKey(SyncDatabase::SYNCED_PREF), "SignedInDatabase.synced");
    EXPECT_FALSE(database.synced());
    // The support mail names the cloud user.
    EXPECT_EQ(Settings::instance().userId(), "cloud-42");
}

using Currencies::Currency;
using Game::Model::Boosters::Booster;
using Map::Model::MapModel;

struct SyncedTriggerCase {
    std::string name;
    bool storedSynced;
    // False means the starting amounts were already taken back before the first trigger.
    bool startingGrantsHeld;
    int diamondsBefore;
    int coinsBefore;
    // The firstSync values passed in, in order. The same list is expected from the event, even
    // when nothing else changes.
    std::vector<bool> triggers;
    int diamondsAfter;
    int coinsAfter;
    bool rewardLogged;
};

// GoogleTest finds this overload by the parameter's type and prints the case name in place of the
// raw bytes.
void PrintTo(const SyncedTriggerCase& c, std::ostream* os) { *os << c.name; }

class SyncedTriggerTest : public ::testing::TestWithParam<SyncedTriggerCase> {};

TEST_P(SyncedTriggerTest, linksOnceAndRaisesTheEventEveryTime) {
    const auto& c = GetParam();
    Engine::Services::Settings().SetInt("SyncDatabase.synced", c.storedSynced ? 1 : 0);
    if (!c.startingGrantsHeld) {
        Currency::diamonds().TakeInitialValue();
        Currency::coins().TakeInitialValue();
    }
    // Set after the taking above, so each case starts from its own balances whatever that did to
    // them.
    Currency::diamonds().SetValue(c.diamondsBefore);
    Currency::coins().SetValue(c.coinsBefore);
    auto& database = SyncDatabase::instance();
    std::vector<bool> raised;
    auto subscription = database.OnDatabaseSynced().Subscribe([&](bool firstSync) { raised.push_back(firstSync); });
    CapturedLog log;

    for (const bool firstSync : c.triggers) database.TriggerDatabaseSynced(firstSync);

    EXPECT_EQ(raised, c.triggers);
    EXPECT_TRUE(database.synced());
    EXPECT_EQ(Engine::Services::Settings().GetInt("SyncDatabase.synced", 0), 1);
    EXPECT_EQ(Currency::diamonds().value(), c.diamondsAfter);
    EXPECT_EQ(Currency::coins().value(), c.coinsAfter);
    EXPECT_EQ(log.Has(LogLevel::Info, "SyncDatabase first sync - giving 20 diamonds"), c.rewardLogged);
}

// In the first case 70 diamonds become 90 through one reward of 20; the second true adds nothing,
// and the false takes nothing because the link already stands. In the second case the false comes
// first: diamonds drop from 70 to 20 and coins from 30 to 0, and the true after it gives no reward
// since the account is linked by then. In the last case the stored flag is already 1, so both
// triggers only raise the event.
INSTANTIATE_TEST_SUITE_P(
    Triggers, SyncedTriggerTest,
    ::testing::Values(
        SyncedTriggerCase{"first link rewards once", false, true, 70, 30, {true, true, false}, 90, 30, true},
        SyncedTriggerCase{"existing account takes the starter gifts back", false, true, 70, 30, {false, true}, 20, 0,
                          false},
        SyncedTriggerCase{"gifts already taken are not taken twice", false, false, 70, 30, {false}, 70, 30, false},
        SyncedTriggerCase{"restart while linked changes nothing", true, true, 70, 30, {false, true}, 70, 30, false}),
    TestSupport::NameFrom<&SyncedTriggerCase::name>{});

TEST(SyncDatabaseTest, stopSyncWhileLinkedSendsTheMapBackToLevelOneAndResetsEveryBooster) {
    auto& map = MapModel::instance();
    map.SetCurrentLevelNumberUncapped(37);
    map.SetPreviousLevelNumberUncapped(36);
    map.Save();
    for (auto* booster : Booster::FindAll()) {
        // The cap keeps a booster with a single configured level from being set beyond it.
        booster->FakeLevel(std::min(2, booster->configuredLevelsCount()));
        booster->SetCards(9);
        booster->Save();
    }
    Currency::diamonds().SetValue(140);
    auto& database = SyncDatabase::instance();

    // Not linked: nothing of the progress is touched.
    database.StopSync();
    EXPECT_EQ(map.currentLevelNumberUncapped(), 37);
    EXPECT_EQ(Booster::FindAll().front()->cards(), 9);

    // StopSync resets progress only while linked, so the link is made here. As a first sync it
    // also adds 20 diamonds, which turns 140 into the 160 checked at the end.
    database.TriggerDatabaseSynced(true);
    int mapChanges = 0;
    // Subscribed after the link, so the count covers the second StopSync alone.
    auto subscription = map.OnCurrentLevelNumberChanged().Subscribe([&] { ++mapChanges; });
    database.StopSync();

    EXPECT_FALSE(database.synced());
    // The default of 1 makes a missing key fail the check: the 0 must really have been stored.
    EXPECT_EQ(Engine::Services::Settings().GetInt("SyncDatabase.synced", 1), 0);
    EXPECT_EQ(map.currentLevelNumberUncapped(), 1);
    // Only the current level goes back to 1; the previous one keeps its 36.
    EXPECT_EQ(map.previousLevelNumberUncapped(), 36);
    EXPECT_EQ(mapChanges, 1);
    for (auto* booster : Booster::FindAll()) {
        EXPECT_EQ(booster->levelNumber(), 1);
        EXPECT_EQ(booster->cards(), 0);
        EXPECT_FALSE(booster->isNew());
        // With -1 as default, a 0 proves that the reset was saved and not just made in memory.
        EXPECT_EQ(Engine::Services::Settings().GetInt(booster->GetPrefKey(Booster::CARDS_PREF), -1), 0);
    }
    // Currencies keep what the link gave.
    EXPECT_EQ(Currency::diamonds().value(), 160);
}

// Records the calls and never answers them, as a server function that never completes.
class SilentFunctions : public ServerFunctions {
public:
    // The answer object is neither used nor kept, so the call stays open until the database itself
    // ends it.
    void Call(const std::string& method, const nlohmann::json&, const ServerAnswer&) override {
        methods.push_back(method);
    }
    std::vector<std::string> methods;
};

TEST(SyncDatabaseTest, disposeAnswersEveryOpenCallOnceAsCancelled) {
    auto functions = std::make_shared<SilentFunctions>();
    ServerFunctions::Install(functions);
    auto& database = SyncDatabase::instance();
    int responses = 0;
    std::vector<std::string> errors;
    // Handlers are tried in order, so CallCancelled has to come first. Any other failure is stored
    // with a prefix and then fails the text comparison below.
    const auto call = [&](const std::string& method) {
        database.Call(method, nlohmann::json::object(), [&](const nlohmann::json&) { ++responses; },
                      [&](const std::exception_ptr& error) {
                          try {
                              std::rethrow_exception(error);
                          } catch (const CallCancelled& e) {
                              errors.push_back(e.what());
                          } catch (const std::exception& e) {
                              errors.push_back(std::string("not a cancel: ") + e.what());
                          }
                      });
    };
    call("getCurrentEvent");
    call("claimEvent");
    EXPECT_EQ(functions->methods.size(), 2u);

    // No frame may follow shut-down, so both are answered within Dispose.
    database.Dispose();
    // An assertion, because the next lines index into the list. The cancellations are expected in
    // the order the calls were made.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "SyncDatabase disposed before getCurrentEvent answered");
    EXPECT_EQ(errors[1], "SyncDatabase disposed before claimEvent answered");

    // A second Dispose and the next frames answer nothing more.
    database.Dispose();
    // Several frames, so that an answer still queued by either Dispose would show up in the
    // counts.
    for (int frame = 0; frame < 3; ++frame) Engine::Services::Dispatcher().RunPending();
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(responses, 0);
}

TEST(SyncDatabaseTest, disposeLeavesAnsweredCallsAlone) {
    auto& database = SyncDatabase::instance();
    int errors = 0;
    database.Call("getCurrentEvent", nlohmann::json::object(), [](const nlohmann::json&) {},
                  [&](const std::exception_ptr&) { ++errors; });
    Engine::Services::Dispatcher().RunPending();
    // The stub has failed the call by now. If it were still open, Dispose would have something to
    // cancel and the checks below would prove nothing.
    ASSERT_EQ(errors, 1);
    CapturedLog log;
    database.Dispose();
    EXPECT_EQ(errors, 1);
    // The count of errors alone would miss a second answer that was tried and dropped; the log
    // would show it.
    EXPECT_EQ(log.CountContaining("late answer"), 0);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model::Database
