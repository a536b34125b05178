// The identity client against the loopback identity fake: anonymous sign-up kept across a
// restart, linking and signing in with a Facebook token, deletion, and ID tokens refreshed
// before they expire, once for many askers.
#include "Game/Model/Database/IdentityClient.h"

#include <gtest/gtest.h>

#include <optional>

#include "CloudTestBench.h"
#include "TestSupport/CaseNames.h"

namespace Tavorin::Tessaro::Game::Model::Database {
namespace {

using Result = IdentityClient::Result;
using namespace std::chrono_literals;

// Each test talks to the loopback fake through its own bench, and TearDown then checks everything
// that was sent and logged. A test that brings in a Facebook token has to add it to
// facebookTokens, or the log is not searched for it.
class IdentityClientTest : public ::testing::Test {
protected:
    // These checks cover every request the fake recorded, also the ones no test looks at by
    // itself. The API key has to travel in the header and must not show up in a path. Settling
    // comes first, before the request list and the log are read.
    void TearDown() override {
        EXPECT_TRUE(CloudTestBench::Settle());
        for (const auto& request : bench.identity.Server().Requests()) {
            EXPECT_EQ(request.Header("X-Goog-Api-Key"), CloudTestBench::API_KEY) << request.path;
            EXPECT_EQ(request.path.find(CloudTestBench::API_KEY), std::string::npos) << request.path;
        }
        bench.ExpectNoSecretInLog(facebookTokens);
    }

    // Runs `operation` and pumps until its one answer came.
    static Result Await(const std::function<void(IdentityClient::Callback)>& operation) {
        // The callback writes to these locals by reference, so it must not run after this function
        // has returned.
        std::optional<Result> result;
        // A count, not a flag, because an operation that answers twice would look the same as one
        // that answers once.
        int answers = 0;
        operation([&](const Result& r) {
            result = r;
            ++answers;
        });
        EXPECT_TRUE(CloudTestBench::PumpUntil([&] { return result.has_value(); }));
        // Pumping on after the first answer gives a wrong second one the time to arrive before the
        // count is checked.
        EXPECT_TRUE(CloudTestBench::Settle());
        EXPECT_EQ(answers, 1);
        // Without an answer the wait above has already failed the test; the default Result just
        // spares the caller a throw from an empty optional.
        return result.value_or(Result{});
    }
    // The callback stores the token even when the result is a failure, so a refused refresh ends
    // the wait at once instead of running it out.
    static std::string AwaitToken(IdentityClient& client, bool force = false) {
        std::optional<std::string> token;
        client.GetIdToken(force, [&](const Result& result, const std::string& idToken) {
            EXPECT_TRUE(result.completed()) << result.error;
            token = idToken;
        });
        EXPECT_TRUE(CloudTestBench::PumpUntil([&] { return token.has_value(); }));
        return token.value_or("");
    }

    // GoogleTest builds a new fixture object for each test, so the exact call counts below are
    // taken on a bench no other test has used.
    CloudTestBench bench;
    std::vector<std::string> facebookTokens;
};

TEST_F(IdentityClientTest, anAnonymousUserIsKeptAcrossARestartAndGetsFreshTokens) {
    std::string uid;
    {
        // The inner block destroys this client before the second one is built, so what the second
        // one knows has to come from the settings they share.
        IdentityClient client(bench.Settings());
        EXPECT_EQ(client.currentUser(), nullptr);
        const auto result = Await([&](auto done) { client.SignInAnonymously(done); });
        // ASSERT rather than EXPECT, since the lines below dereference the current user.
        ASSERT_TRUE(result.completed()) << result.error;
        ASSERT_NE(client.currentUser(), nullptr);
        EXPECT_TRUE(client.currentUser()->anonymous);
        uid = client.currentUser()->localId;
        EXPECT_TRUE(bench.identity.Users().contains(uid));
    }
    EXPECT_EQ(Engine::Services::Settings().GetString("CloudUser.localId", ""), uid);

    // A restart: the same user, whose first token comes from the stored refresh token.
    IdentityClient restarted(bench.Settings());
    ASSERT_NE(restarted.currentUser(), nullptr);
    EXPECT_EQ(restarted.currentUser()->localId, uid);
    const std::string token = AwaitToken(restarted);
    ASSERT_TRUE(bench.identity.Verify(token).has_value());
    EXPECT_EQ(bench.identity.Verify(token)->uid, uid);
    // Both counts span the two clients: one sign-up means the restart made no second user, and the
    // one token call is the refresh that answered AwaitToken.
    EXPECT_EQ(bench.identity.Calls("accounts:signUp"), 1);
    EXPECT_EQ(bench.identity.Calls("token"), 1);
}

TEST_F(IdentityClientTest, facebookSignInLinksOrFindsTheOwnerOfTheAccount) {
    struct Case {
        const char* name;
        bool accountOwnedElsewhere;
        bool link;  // else a plain sign-in
        bool completes;
        bool endsAsOwner;  // else as the anonymous user that linked
    };
    const Case cases[] = {
        {"a new account links the anonymous user", false, true, true, false},
        {"an owned account refuses the link", true, true, false, false},
        {"signing in reaches the owner", true, false, true, true},
        {"signing in with a new account makes a linked user", false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one fake, so ids and tokens are built from the row's name; a fixed id
        // would already be linked by an earlier row.
        const std::string facebookId = "fb-" + TestSupport::TestNameOf(c.name);
        const std::string token = "EAAB-" + TestSupport::TestNameOf(c.name) + "-token";
        facebookTokens.push_back(token);
        bench.identity.AddFacebookToken(token, facebookId);
        // The owner's id stays empty when nobody owns the account. It is compared only where
        // endsAsOwner is set, and that row does create an owner.
        const std::string owner = c.accountOwnedElsewhere ? bench.identity.AddLinkedUser(facebookId) : "";
        IdentityClient client(bench.Settings());
        client.SignOut();  // the user the case before left in the store
        ASSERT_TRUE(Await([&](auto done) { client.SignInAnonymously(done); }).completed());
        const std::string anonymousId = client.currentUser()->localId;

        const auto result = Await([&](auto done) {
            if (c.link)
                client.LinkWithFacebook(token, done);
            else
                client.SignInWithFacebook(token, done);
        });
        EXPECT_EQ(result.completed(), c.completes) << result.error;
        ASSERT_NE(client.currentUser(), nullptr);
        // A refused link must leave the anonymous user signed in and unchanged. The checks after
        // this block are for a linked user, so the row ends here.
        if (!c.completes) {
            EXPECT_NE(result.error.find("already associated"), std::string::npos) << result.error;
            EXPECT_EQ(client.currentUser()->localId, anonymousId);
            EXPECT_TRUE(client.currentUser()->anonymous);
            continue;
        }
        EXPECT_FALSE(client.currentUser()->anonymous);
        if (c.endsAsOwner) {
            EXPECT_EQ(client.currentUser()->localId, owner);
        }
        // Linking keeps the id: the anonymous user becomes the Facebook user. The last row sets
        // neither link nor endsAsOwner, so its id is compared only with the token's claims.
        if (c.link) {
            EXPECT_EQ(client.currentUser()->localId, anonymousId);
        }
        // The claims are what the fake reads from the token, so this compares the service's view
        // of the user with the client's.
        const auto claims = bench.identity.Verify(AwaitToken(client));
        ASSERT_TRUE(claims.has_value());
        EXPECT_EQ(claims->facebookId, facebookId);
        EXPECT_EQ(claims->uid, client.currentUser()->localId);
    }
}

TEST_F(IdentityClientTest, deletionForgetsTheUserAndNeedsOne) {
    IdentityClient client(bench.Settings());
    // Nobody signed in: refused, and answered on the next frame rather than inside the call.
    bool answered = false;
    client.DeleteCurrentUser([&](const Result& result) {
        answered = true;
        EXPECT_FALSE(result.completed());
    });
    EXPECT_FALSE(answered);
    ASSERT_TRUE(CloudTestBench::PumpUntil([&] { return answered; }));
    // The refusal is decided in the client, without a request. This has to be checked before the
    // sign-in below, which does send one.
    EXPECT_EQ(bench.identity.Server().RequestCount(), 0u);

    ASSERT_TRUE(Await([&](auto done) { client.SignInAnonymously(done); }).completed());
    // Copied now, because the current user is gone once the deletion completes.
    const std::string uid = client.currentUser()->localId;
    const auto result = Await([&](auto done) { client.DeleteCurrentUser(done); });
    EXPECT_TRUE(result.completed()) << result.error;
    EXPECT_EQ(client.currentUser(), nullptr);
    EXPECT_FALSE(bench.identity.Users().contains(uid));
    // A new client over the same settings finds nobody, so the stored user went as well, not just
    // the one in memory.
    EXPECT_EQ(IdentityClient(bench.Settings()).currentUser(), nullptr);
}

TEST_F(IdentityClientTest, theTokenIsRefreshedNearItsExpiryOnceForEveryAsker) {
    IdentityClient client(bench.Settings());
    ASSERT_TRUE(Await([&](auto done) { client.SignInAnonymously(done); }).completed());
    const std::string first = AwaitToken(client);
    // With an hour's life, 3000 s leave the token 600 s and it is served again. The 400 s added
    // below make it 3400 s, which leaves 200 s and falls within the margin.
    bench.clock->Advance(3000s);
    EXPECT_EQ(AwaitToken(client), first);
    EXPECT_EQ(bench.identity.Calls("token"), 0);

    // Within the margin before its hour ends: three askers, one refresh, one new token.
    bench.clock->Advance(400s);
    std::vector<std::string> tokens;
    // Nothing is pumped between the three calls, so the second and third ask while the first one's
    // refresh is still open.
    for (int i = 0; i < 3; ++i)
        client.GetIdToken(false, [&](const Result& result, const std::string& token) {
            EXPECT_TRUE(result.completed());
            tokens.push_back(token);
        });
    ASSERT_TRUE(CloudTestBench::PumpUntil([&] { return tokens.size() == 3; }));
    EXPECT_EQ(bench.identity.Calls("token"), 1);
    EXPECT_NE(tokens[0], first);
    EXPECT_EQ(tokens[1], tokens[0]);
    EXPECT_EQ(tokens[2], tokens[0]);

    // A refresh the service refuses fails every asker once and keeps the user.
    bench.identity.Server().SetBehaviour(Tools::FakeServices::LoopbackServer::Behaviour::FailWithStatus, 500);
    int failures = 0;
    // The token was renewed just above and is still fresh, so only the forced flag makes the
    // client send a request that meets the 500.
    client.GetIdToken(true, [&](const Result& result, const std::string& token) {
        failures += !result.completed();
        EXPECT_TRUE(token.empty());
    });
    ASSERT_TRUE(CloudTestBench::PumpUntil([&] { return failures == 1; }));
    // A failed refresh is not a sign-out: the user stays and can ask again later.
    EXPECT_NE(client.currentUser(), nullptr);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Database
