// The realtime database signed in through the identity client, against the loopback identity
// and database fakes under the shipped rules: what an anonymous and a linked user may write,
// and ID tokens that run out while a stream is open and between requests.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "CloudTestBench.h"
#include "FakeRealtimeDatabase.h"
#include "Game/Model/Database/IdentityClient.h"
#include "Game/Model/Database/IdentityTokenSource.h"
#include "Shared/Model/Database/RestRealtimeDatabase.h"

namespace Tavorin::Tessaro::Game::Model::Database {
namespace {

using nlohmann::json;
using Shared::Model::Database::DatabaseError;
using Shared::Model::Database::DatabaseEvent;
using Shared::Model::Database::ListenerKind;
using Shared::Model::Database::RestRealtimeDatabase;
using Tools::FakeServices::FakeRealtimeDatabase;

// Fixture for the whole path of a write or stream: the database client asks its token source for
// an ID token, the identity client gets one from the loopback service, and the fake database
// checks it with that same service before it applies its rules.
class RestDatabaseWithIdentityTest : public ::testing::Test {
protected:
    // The database believes the identity service about its tokens, as the real one does.
    RestDatabaseWithIdentityTest() { fake.TrustIdentity(bench.identity); }

    // The database is dropped first, so its streams are closed before Settle has to report that
    // all is quiet. The log is searched last, when lines written during the shutdown are in it
    // too.
    void TearDown() override {
        database.reset();
        EXPECT_TRUE(CloudTestBench::Settle());
        bench.ExpectNoSecretInLog();
    }

    // Starts the sign-in and pumps until its callback has run, then keeps the id that the tests
    // build their paths from. A failed ASSERT leaves only this helper, so the test body goes on
    // with an empty uid.
    void SignIn() {
        bool done = false;
        identity.SignInAnonymously([&](const IdentityClient::Result& result) {
            EXPECT_TRUE(result.completed()) << result.error;
            done = true;
        });
        ASSERT_TRUE(CloudTestBench::PumpUntil([&] { return done; }));
        uid = identity.currentUser()->localId;
    }
    // Links the user who is already signed in, so SignIn must come first. The uid is not read
    // again: the test goes on writing under the old one, which holds only because linking keeps
    // the user's id.
    void Link() {
        bool done = false;
        identity.LinkWithFacebook(CloudTestBench::FACEBOOK_TOKEN, [&](const IdentityClient::Result& result) {
            EXPECT_TRUE(result.completed()) << result.error;
            done = true;
        });
        ASSERT_TRUE(CloudTestBench::PumpUntil([&] { return done; }));
    }
    // The error of a write, none when it was taken.
    std::optional<std::string> Write(const std::string& path, json value) {
        // Stays empty when the write is accepted, so in the tests EXPECT_TRUE(Write(...)) means
        // refused and EXPECT_FALSE(Write(...)) means taken.
        std::optional<std::string> result;
        bool answered = false;
        database->Set(path, std::move(value), [&](const std::optional<DatabaseError>& error) {
            if (error) result = error->message;
            answered = true;
        });
        // EXPECT rather than ASSERT, because ASSERT can only be used in functions that return
        // nothing.
        EXPECT_TRUE(CloudTestBench::PumpUntil([&] { return answered; }));
        return result;
    }

    // The order of these members matters: the fake needs the bench's certificates, the identity
    // client needs the fake's address, and the database needs both the fake and the identity
    // client. They are destroyed in reverse.
    CloudTestBench bench;
    FakeRealtimeDatabase fake{bench.certificates, FakeRealtimeDatabase::RepositoryRules()};
    IdentityClient identity{bench.Settings(fake.BaseUrl())};
    std::unique_ptr<RestRealtimeDatabase> database =
        std::make_unique<RestRealtimeDatabase>(fake.BaseUrl(), std::make_shared<IdentityTokenSource>(identity));
    std::string uid;
};

TEST_F(RestDatabaseWithIdentityTest, aUserWritesItsOwnRecordsAndTheSocialAccountsOnlyOnceLinked) {
    EXPECT_TRUE(Write("consent/nobody", json{{"AcceptedPrivacyPolicyVersion", 1}})) << "nobody is signed in";
    SignIn();
    EXPECT_FALSE(Write("consent/" + uid, json{{"AcceptedPrivacyPolicyVersion", 1}}));
    EXPECT_FALSE(Write("publicProfiles/" + uid, json{{"name", "Tess"}}));
    EXPECT_TRUE(Write("publicProfiles/someoneElse", json{{"name", "Tess"}}));
    // The same path and value are written before and after linking, so the link alone decides
    // between refusal and acceptance.
    const auto boosters = std::string("facebookUsers/") + CloudTestBench::FACEBOOK_ID + "/private/Booster/Moves";
    EXPECT_TRUE(Write(boosters, json{{"Cards", 2}})) << "an anonymous user has no social account";

    Link();
    EXPECT_FALSE(Write(boosters, json{{"Cards", 2}}));
    EXPECT_FALSE(Write("facebookUids/" + uid, CloudTestBench::FACEBOOK_ID));
    // The value is the one already stored, so the refusal comes from the record existing and not
    // from a changed id.
    EXPECT_TRUE(Write("facebookUids/" + uid, CloudTestBench::FACEBOOK_ID)) << "the link record is written once";
    EXPECT_TRUE(Write("facebookUsers/777/private/Booster/Moves", json{{"Cards", 2}}));

    // The refused writes must have left no trace: no profile for someoneElse and nothing under
    // 777. The four accepted ones are the consent, the profile, the boosters and the link record.
    EXPECT_EQ(fake.Value(boosters), (json{{"Cards", 2}}));
    EXPECT_EQ(fake.Value("publicProfiles"), (json{{uid, {{"name", "Tess"}}}}));
    EXPECT_EQ(fake.Value("facebookUsers/777"), nullptr);
    EXPECT_EQ(fake.acceptedWrites(), 4);
}

TEST_F(RestDatabaseWithIdentityTest, tokensThatRunOutAreRenewedForStreamsAndRequests) {
    SignIn();
    const std::string consent = "consent/" + uid;
    // Collects every value the listener is given. Its size tells the steps apart: 1 after the
    // first value, 2 after the write of 3, 3 after the write of 4.
    std::vector<json> heard;
    int errors = 0;
    database->AddListener(consent, ListenerKind::ValueChanged, [&](const DatabaseEvent& event) {
        if (event.error) ++errors;
        else heard.push_back(event.snapshot->value);
    });
    ASSERT_TRUE(CloudTestBench::PumpUntil([&] { return heard.size() == 1 && fake.OpenStreams() == 1; }));
    // Taken once the stream is open, so that token calls made until then are not counted as
    // renewals.
    const int refreshesBefore = bench.identity.Calls("token");

    // Every token runs out at once; the client still holds its own as fresh.
    bench.identity.ExpireIdTokens();
    ASSERT_TRUE(CloudTestBench::PumpUntil([&] { return bench.identity.Calls("token") == refreshesBefore + 1; }));
    // The second request is the stream opened again with the renewed token. Waiting for it keeps
    // the next write from falling into the gap between the two streams.
    ASSERT_TRUE(CloudTestBench::PumpUntil([&] { return fake.OpenStreams() == 1 && fake.Server().RequestCount() == 2; }));
    // Written on the server itself, so only the reopened stream can bring it to the listener. Had
    // reopening repeated the old value, heard would already hold two entries and this wait or the
    // comparison after it would fail.
    fake.Write(consent + "/AcceptedPrivacyPolicyVersion", 3);
    ASSERT_TRUE(CloudTestBench::PumpUntil([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard.back(), (json{{"AcceptedPrivacyPolicyVersion", 3}}));

    // This time a request follows the expiry at once, so the write itself may meet a token that
    // the server no longer takes. It must still succeed without the caller seeing an error.
    bench.identity.ExpireIdTokens();
    EXPECT_FALSE(Write(consent + "/AcceptedPrivacyPolicyVersion", 4));
    EXPECT_EQ(fake.Value(consent), (json{{"AcceptedPrivacyPolicyVersion", 4}}));
    ASSERT_TRUE(CloudTestBench::PumpUntil([&] { return heard.size() == 3; }));
    // Neither expiry may reach the listener as an error.
    EXPECT_EQ(errors, 0);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Database
