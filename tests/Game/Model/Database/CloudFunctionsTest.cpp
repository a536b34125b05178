// Callable functions against the loopback functions fake: the result, the error answers and
// a lost connection each reach exactly one callback; a refused token is refreshed and tried
// once more; a silent function fails at the call's time-out and its late answer is dropped.
#include "Game/Model/Database/CloudFunctions.h"

#include <gtest/gtest.h>

#include <optional>

#include "CloudTestBench.h"
#include "Game/Model/Database/IdentityClient.h"

namespace Tavorin::Tessaro::Game::Model::Database {
namespace {

using Shared::Model::Database::ServerAnswer;
using Tools::FakeServices::LoopbackServer;
using namespace std::chrono_literals;

// Runs the callable-function client over the real HTTP service against the loopback fakes and
// counts which callbacks fire. The fixture signs in anonymously before each test, and its `Call`
// turns one asynchronous request into an `Answers` tally by pumping the network and the
// main-thread queue. The tests then compare that tally with what the fakes recorded. Responses and
// errors are counted apart, so an answer given twice or through both callbacks makes the total
// differ from 1.
struct Answers {
    int responses = 0;
    int errors = 0;
    nlohmann::json response;
    std::string error;
    int total() const { return responses + errors; }
};

class CloudFunctionsTest : public ::testing::Test {
protected:
    CloudFunctionsTest() {
        client.SignOut();
        std::optional<IdentityClient::Result> signedIn;
        client.SignInAnonymously([&](const IdentityClient::Result& r) { signedIn = r; });
        EXPECT_TRUE(CloudTestBench::PumpUntil([&] { return signedIn.has_value(); }));
    }
    // Settling comes before the log scan so that lines written by requests still on their way are
    // scanned too.
    void TearDown() override {
        EXPECT_TRUE(CloudTestBench::Settle());
        bench.ExpectNoSecretInLog();
    }

    // Calls `method` and pumps until it answered and everything settled; then checks that no
    // second answer follows.
    Answers Call(const std::string& method, const nlohmann::json& parameters, std::chrono::milliseconds timeout = 20s) {
        Answers answers;
        const auto answer = ServerAnswer::Start(
            method,
            [&](const nlohmann::json& response) {
                ++answers.responses;
                answers.response = response;
            },
            [&](const std::exception_ptr& error) {
                ++answers.errors;
                try {
                    // An exception_ptr can only be read by rethrowing it, so the message is
                    // fetched through this try block.
                    std::rethrow_exception(error);
                } catch (const std::exception& e) {
                    answers.error = e.what();
                }
            },
            timeout);
        functions.Call(method, parameters, answer);
        // The 30 s wait is longer than the default 20 s call time-out, so a call that runs out of
        // time can still report its error before pumping gives up.
        EXPECT_TRUE(CloudTestBench::PumpUntil([&] { return answers.total() > 0; }, 30s));
        // The callbacks hold `answers` by reference, so nothing may be left on its way when this
        // function returns.
        EXPECT_TRUE(CloudTestBench::Settle());
        EXPECT_EQ(answers.total(), 1);
        return answers;
    }

    // The order matters: the bench installs the HTTP service and starts the fakes whose URLs the
    // two clients take, and `functions` is built on `client`. Destruction runs in reverse, so the
    // bench goes last.
    CloudTestBench bench;
    IdentityClient client{bench.Settings()};
    CloudFunctions functions{bench.Settings().functionsUrl, client};
};

TEST_F(CloudFunctionsTest, theResultComesBackAndTheCallCarriesDataAndToken) {
    const auto answers = Call("getCurrentEvent", {{"eventType", "Orb"}});
    EXPECT_EQ(answers.responses, 1);
    EXPECT_EQ(answers.response["type"], "Orb");
    const auto calls = bench.functions.Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].data, (nlohmann::json{{"eventType", "Orb"}}));
    EXPECT_EQ(calls[0].uid, client.currentUser()->localId);
    const auto requests = bench.functions.Server().Requests();
    EXPECT_EQ(requests[0].path, "/getCurrentEvent");
    // `rfind` from position 0 can match only at the start, which makes this a prefix test. The
    // sign-in went to the identity fake's own server, so request 0 here is the function call.
    EXPECT_EQ(requests[0].Header("Authorization").rfind("Bearer eyJ", 0), 0u);
}

TEST_F(CloudFunctionsTest, failuresReachTheErrorCallbackOnce) {
    struct Case {
        const char* name;
        std::function<void(CloudTestBench&)> arrange;
        const char* method;
        const char* errorPart;
    };
    const Case cases[] = {
        {"an error answer", [](CloudTestBench& b) { b.functions.SetError("claimEvent", 500, "INTERNAL", "claim broke"); },
         "claimEvent", "HTTP 500: INTERNAL: claim broke"},
        {"an unknown function", [](CloudTestBench&) {}, "noSuchFunction", "HTTP 404: NOT_FOUND"},
        {"a name that is no function name", [](CloudTestBench&) {}, "claim/../x", "Not a function name"},
        {"a status without a body", [](CloudTestBench& b) { b.functions.Server().SetBehaviour(LoopbackServer::Behaviour::FailWithStatus, 503); },
         "claimEvent", "HTTP 503"},
        {"a dropped connection", [](CloudTestBench& b) { b.functions.Server().SetBehaviour(LoopbackServer::Behaviour::CloseConnection); },
         "claimEvent", "claimEvent: "},
    };
    // The cases share one bench. The end of the loop resets only the server's behaviour, not the
    // error the first case set for `claimEvent`, so a new case that expects `claimEvent` to
    // succeed must allow for that.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange(bench);
        const auto answers = Call(c.method, {{"eventId", "orb-fake"}, {"dryRun", true}});
        EXPECT_EQ(answers.errors, 1);
        EXPECT_NE(answers.error.find(c.errorPart), std::string::npos) << answers.error;
        bench.functions.Server().SetBehaviour(LoopbackServer::Behaviour::Answer);
    }
}

TEST_F(CloudFunctionsTest, aRefusedTokenIsRefreshedAndTriedOnceMore) {
    bench.identity.ExpireIdTokens();
    const auto answers = Call("submitEventScore", {{"eventId", "orb-fake"}, {"score", 3}});
    EXPECT_EQ(answers.responses, 1);
    EXPECT_EQ(answers.response, Tools::FakeServices::FakeCloudFunctions::GROUP_ID);
    // Two calls for one submission: the refused try and the repeat with the refreshed token.
    EXPECT_EQ(bench.functions.CallCount("submitEventScore"), 2);
    EXPECT_EQ(bench.identity.Calls("token"), 1);

    // A token refused again after the refresh is not tried a third time.
    bench.functions.SetError("submitEventScore", 401, "UNAUTHENTICATED", "Unauthenticated");
    const auto refused = Call("submitEventScore", {{"eventId", "orb-fake"}, {"score", 3}});
    EXPECT_EQ(refused.errors, 1);
    EXPECT_NE(refused.error.find("HTTP 401"), std::string::npos) << refused.error;
    // The count runs on from the first submission: 2 calls there plus 2 here make 4, where a third
    // try would give 5.
    EXPECT_EQ(bench.functions.CallCount("submitEventScore"), 4);
}

TEST_F(CloudFunctionsTest, aSilentFunctionFailsAtTheTimeOutAndItsLateAnswerIsDropped) {
    // The 1500 ms lie well past the 300 ms the call allows, so the error has to come from the
    // time-out.
    bench.functions.Server().SetBehaviour(LoopbackServer::Behaviour::StaySilent, 0, 1500ms);
    const auto answers = Call("getCurrentEvent", {{"eventType", "Level"}}, 300ms);
    EXPECT_EQ(answers.errors, 1);
    EXPECT_NE(answers.error.find("did not answer"), std::string::npos) << answers.error;
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Database
