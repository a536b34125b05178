#include "Shared/Model/Database/SyncDatabase.h"

#include <gtest/gtest.h>

#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/Settings.h"
#include "Shared/Model/TypeFactory.h"

namespace Tavorin::Tessaro::Shared::Model::Database {
namespace {

using Engine::LogLevel;

TEST(SyncDatabaseTest, stubHasNoUserFailsCallsOnTheNextFrameAndKeepsTheStoredFlag) {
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
    Engine::Services::Dispatcher().RunPending();
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(responses, 0);
    database.StartSync();
    database.InitializeMessaging();
    database.Dispose();
    EXPECT_TRUE(database.synced());
}

class SignedInDatabase : public SyncDatabase {
public:
    SignedInDatabase() { SetUserId(std::string("cloud-42")); }
};

TEST(SyncDatabaseTest, implementationIsPickedByNameAndKeysItsFlagUnderItsOwnName) {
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

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model::Database
