// The REST realtime database against a loopback server that answers what no sound database
// does: values nested thousands of levels deep, streams moved by 307 in circles or away from
// the database's hosts. Each ends in one error or log line, without a crash or a hang.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "Engine/Services/CurlHttpService.h"
#include "Engine/Services/OnlineServices.h"
#include "Engine/Services/Services.h"
#include "LoopbackServer.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/Database/RestRealtimeDatabase.h"
#include "TestSupport/ExpectedErrorLog.h"
#include "TestSupport/TempDirectory.h"

namespace Tavorin::Tessaro::Shared::Model::Database {
namespace {

using nlohmann::json;
using Tools::FakeServices::LoopbackServer;
using Tools::FakeServices::TestCertificates;
using namespace std::chrono_literals;

// Builds the text in a loop, so even 10000 levels cost the test no recursion: depth 2 gives
// {"a":{"a":1}}, depth 0 just 1. The depth must not be negative, because the cast would turn it
// into a huge string length.
std::string NestedObjects(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "{\"a\":";
    return text + "1" + std::string(static_cast<std::size_t>(depth), '}');
}

// A stream that tells `events` once, then keeps the connection with comments until the
// client goes.
void StreamOnce(httplib::Response& response, std::string events) {
    // The server calls this provider again and again with the number of bytes sent so far, so
    // offset 0 marks the first call. It runs after the route handler has returned, which is why
    // `events` is captured by copy.
    response.set_chunked_content_provider("text/event-stream", [events](std::size_t offset, httplib::DataSink& sink) {
        if (offset == 0) return sink.write(events.data(), events.size());
        std::this_thread::sleep_for(20ms);
        // A line starting with a colon is a comment in an event stream, so it keeps the connection
        // busy without raising an event. Once the client is gone the write fails and its false
        // result ends the provider.
        return sink.write(":\n", 2);
    });
}

// Each test gets its own server, HTTP service and database; the routes set up in the constructor
// play the misbehaving server. A test calls the database and then PumpUntil, since callbacks run
// on the test's own thread and nothing arrives without pumping.
class RestRealtimeDatabaseHostileTest : public ::testing::Test {
protected:
    // The certificates are static and made once per suite. The redirect suite below inherits this
    // pair, so it makes its own set and drops it at its end; a test must not use them outside a
    // running suite.
    static void SetUpTestSuite() { certificates = std::make_unique<TestCertificates>(TestCertificates::Make()); }
    static void TearDownTestSuite() { certificates.reset(); }

    RestRealtimeDatabaseHostileTest() {
        // The authority file has to exist before the HTTP service is given its path, since that is
        // how the client comes to accept the loopback server's certificate.
        certificates->WriteAuthority(folder.path() / "ca.pem");
        Engine::Services::SetHttp(
            std::make_shared<Engine::CurlHttpService>(Engine::CurlHttpService::Options{folder.path() / "ca.pem"}));
        server = std::make_unique<LoopbackServer>(*certificates);
        // A stream's provider occupies a worker thread for as long as its client stays, so other
        // requests need further threads to be answered meanwhile.
        server->SetWorkerThreads(8);
        server->Route("GET", R"(/deep\.json)", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(NestedObjects(10000), "application/json");
        });
        server->Route("GET", R"(/deepEvent\.json)", [](const httplib::Request&, httplib::Response& response) {
            // Two events on one stream. The first is far too deep; the second holds a value of
            // exactly 32 levels, the deepest that is still accepted, and proves that the stream
            // outlived the first.
            StreamOnce(response, "event: put\ndata: {\"path\":\"/\",\"data\":" + NestedObjects(10000) + "}\n\n" +
                                 "event: put\ndata: {\"path\":\"/\",\"data\":" + NestedObjects(32) + "}\n\n");
        });
        server->Route("GET", R"(/target\.json)", [](const httplib::Request&, httplib::Response& response) {
            StreamOnce(response, "event: put\ndata: {\"path\":\"/\",\"data\":{\"v\":1}}\n\n");
        });
        // Moved once to the target, in a circle, or to a host that is not the database's.
        const auto moved = [this](std::string to) {
            // The handler keeps `this` and asks for the base address when a request arrives, not
            // when the route is made, because the routes are registered before the server starts.
            return [this, to](const httplib::Request& request, httplib::Response& response) {
                response.status = 307;
                const std::string auth = request.has_param("auth") ? "?auth=" + request.get_param_value("auth") : "";
                // A path such as "/target.json" becomes an address on this server and takes the
                // request's auth parameter along. A full address is sent as it stands, without the
                // parameter.
                response.set_header("Location", to.starts_with("/") ? server->BaseUrl() + to + auth : to);
            };
        };
        server->Route("GET", R"(/moved\.json)", moved("/target.json"));
        server->Route("GET", R"(/circle\.json)", moved("/circle.json"));
        server->Route("GET", R"(/away\.json)", moved("https://elsewhere.example.org/target.json"));
        // The loopback address again, but over plain http and without a port. The matching case
        // expects this to count as outside the database.
        server->Route("GET", R"(/plain\.json)", moved("http://" + std::string("127.0.0.1") + "/target.json"));
        server->Start();
        database = std::make_unique<RestRealtimeDatabase>(server->BaseUrl(), nullptr);
    }

    // Members would be destroyed only after this body has run, so the database is dropped by hand:
    // it must be gone before the HTTP service it uses is replaced. Dropping it ahead of the server
    // also ends the streams whose providers wait for their client to leave.
    ~RestRealtimeDatabaseHostileTest() override {
        database.reset();
        server.reset();
        Engine::Services::ResetOnlineToDefaults();
    }

    // Runs network and posted work on the calling thread until `done` holds. A condition that
    // already holds returns true without a single pump; false means the time ran out.
    static bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 20s) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Engine::Services::Http().Pump();
            // Runs after the HTTP pump, so work that the pump posts is carried out in the same
            // round.
            Engine::Services::Dispatcher().RunPending();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    // Counts exact matches of the path; each comparison adds 0 or 1.
    std::size_t RequestsTo(const std::string& path) const {
        std::size_t count = 0;
        for (const auto& request : server->Requests()) count += request.path == path;
        return count;
    }

    static inline std::unique_ptr<TestCertificates> certificates;
    TestSupport::TempDirectory folder;
    CapturedLog log;
    std::unique_ptr<LoopbackServer> server;
    std::unique_ptr<RestRealtimeDatabase> database;
};

TEST_F(RestRealtimeDatabaseHostileTest, aValueNestedPastTheLimitIsRefusedAsNoJson) {
    std::optional<DatabaseError> error;
    int answers = 0;
    database->Get("deep", [&](const std::optional<DatabaseError>& e, const DataSnapshot& snapshot) {
        ++answers;
        error = e;
        EXPECT_FALSE(snapshot.exists());
    });
    ASSERT_TRUE(PumpUntil([&] { return answers > 0; }));
    ASSERT_TRUE(error);
    // The caller gets the same general message as for any text that is no JSON; the nesting depth
    // is named in the log alone.
    EXPECT_EQ(error->message, "Reading deep gave no JSON");
    EXPECT_EQ(log.CountContaining("nested deeper than 32 levels"), 1);
}

TEST_F(RestRealtimeDatabaseHostileTest, aStreamEventNestedPastTheLimitIsLoggedAndTheNextOneHeard) {
    TestSupport::ExpectedErrorLog expectedErrors;
    std::vector<json> heard;
    database->AddListener("deepEvent", ListenerKind::ValueChanged, [&](const DatabaseEvent& event) {
        if (event.snapshot) heard.push_back(event.snapshot->value);
    });
    ASSERT_TRUE(PumpUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(log.CountContaining("Listening at deepEvent got a broken \"put\" event"), 1);
    EXPECT_EQ(heard.size(), 1u);
}

struct RedirectCase {
    const char* name;
    const char* path;
    bool heard;           // the target's value reaches the listener
    const char* refused;  // else the one error the listener hears
    // Counts the first request too: a stream sent in a circle asks once and follows five
    // redirects, which makes 6. A refused target leaves it at 1.
    std::size_t requests;  // to the path itself
};

class RestRealtimeDatabaseRedirectTest : public RestRealtimeDatabaseHostileTest,
                                         public ::testing::WithParamInterface<RedirectCase> {};

TEST_P(RestRealtimeDatabaseRedirectTest, aStreamFollowsA307OnTheDatabasesHostsFiveTimesAtMost) {
    TestSupport::ExpectedErrorLog expectedErrors;
    const auto& c = GetParam();
    std::vector<json> values;
    std::vector<std::string> errors;
    database->AddListener(c.path, ListenerKind::ValueChanged, [&](const DatabaseEvent& event) {
        if (event.error) errors.push_back(event.error->message);
        if (event.snapshot) values.push_back(event.snapshot->value);
    });
    // Either outcome ends the wait, so a case that goes the wrong way fails at the checks below
    // instead of running into the timeout.
    ASSERT_TRUE(PumpUntil([&] { return !values.empty() || !errors.empty(); }));
    // Long enough for a stream that reopened without end to show it.
    const auto until = std::chrono::steady_clock::now() + 300ms;
    PumpUntil([&] { return std::chrono::steady_clock::now() > until; });
    if (c.heard) {
        EXPECT_EQ(values, (std::vector<json>{json{{"v", 1}}}));
        EXPECT_TRUE(errors.empty());
    } else {
        EXPECT_TRUE(values.empty());
        ASSERT_EQ(errors.size(), 1u);
        // For the circle this reads "Listening at circle refused: redirected more than 5 times".
        EXPECT_EQ(errors[0], std::string("Listening at ") + c.path + " " + c.refused);
    }
    EXPECT_EQ(RequestsTo(std::string("/") + c.path + ".json"), c.requests);
}

INSTANTIATE_TEST_SUITE_P(
    Redirects, RestRealtimeDatabaseRedirectTest,
    ::testing::Values(RedirectCase{"toTheTarget", "moved", true, "", 1},
                      RedirectCase{"inACircle", "circle", false, "refused: redirected more than 5 times", 6},
                      RedirectCase{"toAnotherHost", "away", false, "refused: redirected to an address outside the database", 1},
                      RedirectCase{"toPlainHttp", "plain", false, "refused: redirected to an address outside the database", 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model::Database
