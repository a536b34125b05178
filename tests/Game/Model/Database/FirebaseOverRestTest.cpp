// The cloud sync database as the game makes it from its settings: over the REST database,
// signed in through the identity fake, against the loopback database fake under the shipped
// rules. What a new device writes and listens to, and an end of the run, by Dispose or without it, while the
// listeners' streams are still open.
#include <gtest/gtest.h>

#include "CloudTestBench.h"
#include "FakeRealtimeDatabase.h"
#include "Game/Model/Database/FirebaseSyncDatabase.h"
#include "Shared/Model/Consent.h"
#include "Shared/Model/ModelRegistry.h"
#include "Shared/Model/TypeFactory.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Game::Model::Database {
namespace {

using Shared::Model::Database::SyncDatabase;
using Tools::FakeServices::FakeRealtimeDatabase;
using State = FirebaseSyncDatabase::State;

class FirebaseOverRestTest : public ::testing::Test {
protected:
    FirebaseOverRestTest() {
        fake.TrustIdentity(bench.identity);
        auto section = bench.SettingsSection();
        section["databaseUrl"] = fake.BaseUrl();
        Engine::Services::SetOnlineSettings(Engine::OnlineSettings(nlohmann::json{{"firebase", section}}));
        FirebaseSyncDatabase::RegisterIfConfigured();
    }
    ~FirebaseOverRestTest() override {
        Shared::Model::ModelRegistry::ResetAllForTests();
        Shared::Model::TypeFactory<SyncDatabase>::Unregister(SyncDatabase::FIREBASE_TYPE);
        Engine::Services::ResetOnlineToDefaults();
    }

    FirebaseSyncDatabase& Database() { return dynamic_cast<FirebaseSyncDatabase&>(SyncDatabase::instance()); }
    // A new device with the privacy policy accepted, once its consent reached the cloud.
    std::string StartedNewDevice() {
        Shared::Model::Consent::instance().Accept();
        auto& database = Database();
        std::string uid;
        EXPECT_TRUE(CloudTestBench::PumpUntil([&] {
            if (database.state() != State::Anonymous || !database.userId()) return false;
            uid = *database.userId();
            return fake.Value("consent/" + uid + "/AcceptedPrivacyPolicyAt").is_number_integer();
        })) << fake.Tree().dump();
        return uid;
    }
    // Every stream and request of the database has ended.
    bool AllClosed() {
        return CloudTestBench::PumpUntil([&] { return fake.OpenStreams() == 0 && Engine::Services::Http().OpenRequests() == 0; });
    }

    CloudTestBench bench;
    FakeRealtimeDatabase fake{bench.certificates, FakeRealtimeDatabase::RepositoryRules()};
};

TEST_F(FirebaseOverRestTest, aNewDeviceWritesItsConsentToTheCloudAndListensToItsRecords) {
    const std::string uid = StartedNewDevice();
    ASSERT_FALSE(uid.empty());
    // The anonymous syncs listen to their records: consent, event memberships, the own profile.
    EXPECT_TRUE(fake.WaitForOpenStreams(3)) << fake.OpenStreams();
    // The one-off reads and writes of the start (the Facebook link among them) are answered
    // before the run ends: on a loaded machine one was still on its way, and the end of the run
    // cancelled it into an error line. Only the listeners' streams stay open.
    EXPECT_TRUE(CloudTestBench::PumpUntil([&] { return Engine::Services::Http().OpenRequests() == fake.OpenStreams(); }))
        << Engine::Services::Http().OpenRequests() << " requests open";
    EXPECT_EQ(fake.Value("facebookUids"), nullptr);
    EXPECT_EQ(fake.refusedRequests(), 0);
    bench.ExpectNoSecretInLog();
}

// Both ways of ending close every stream and leave no request open, and nothing comes back
// afterwards for a token from the identity client that is gone by then.
TEST_F(FirebaseOverRestTest, theRunEndsCleanlyWithStreamsOpenWithAndWithoutDispose) {
    TestSupport::ExpectedErrorLog expectedErrors;
    for (const bool dispose : {true, false}) {
        SCOPED_TRACE(dispose ? "Dispose" : "destroyed");
        StartedNewDevice();
        ASSERT_TRUE(CloudTestBench::PumpUntil([&] { return fake.OpenStreams() >= 1; }));
        if (dispose) {
            Database().Dispose();
            EXPECT_TRUE(bench.log.Has(Engine::LogLevel::Info, "Firebase disposed"));
            // Nothing listens any more, and no dropped stream comes back asking for a token.
            EXPECT_TRUE(AllClosed()) << fake.OpenStreams() << " streams left after Dispose";
            fake.DropStreams();
            CloudTestBench::PumpUntil([] { return false; }, std::chrono::milliseconds(1500));
            EXPECT_EQ(fake.OpenStreams(), 0u);
        }
        Shared::Model::ModelRegistry::ResetAllForTests();
        EXPECT_TRUE(AllClosed()) << fake.OpenStreams() << " streams left";
        // A token the client would have refreshed is never asked for after the end.
        bench.clock->Advance(std::chrono::hours(2));
        CloudTestBench::PumpUntil([] { return false; }, std::chrono::milliseconds(200));
        EXPECT_EQ(Engine::Services::Http().OpenRequests(), 0u);
    }
    bench.ExpectNoSecretInLog();
}

// The end of a run cuts off what is still on its way (a slow cloud): each cut-off read and
// write is logged below error level, as nothing was refused; no error line may come.
TEST_F(FirebaseOverRestTest, theRunEndedWhileAWriteIsUnderWayLogsItsCancellationBelowErrorLevel) {
    StartedNewDevice();
    ASSERT_TRUE(CloudTestBench::PumpUntil([&] { return Engine::Services::Http().OpenRequests() == fake.OpenStreams(); }));
    fake.SetAnswerDelay(std::chrono::seconds(3));
    // A changed consent is pushed at once.
    Shared::Model::Consent::instance().Accept();
    ASSERT_TRUE(CloudTestBench::PumpUntil([&] { return Engine::Services::Http().OpenRequests() > fake.OpenStreams(); }));
    // The app's shut-down answers every open request as cancelled.
    Engine::Services::Http().CancelAll();
    EXPECT_EQ(bench.log.Count(Engine::LogLevel::Error), 0);
    // One push or two: the first acceptance's may still be on its way with this one.
    EXPECT_GE(bench.log.CountContaining("UpdateData cancelled: Transaction at consent/"), 1);
    bench.ExpectNoSecretInLog();
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Database
