// The HTTP seam against loopback servers: one answer per request whatever the server does,
// TLS checked against the trusted CA only, the body streamed in pieces, cancelling at
// shut-down, and log lines that name method, host, path, status and time only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Headless/TestApp.h"
#include "Engine/Services/CurlHttpService.h"
#include "Engine/Services/OfflineHttpService.h"
#include "Engine/Services/OnlineServices.h"
#include "LoopbackServer.h"
#include "Shared/Model/CapturedLog.h"
#include "TestSupport/ExpectedErrorLog.h"
#include "TestSupport/PumpHttp.h"
#include "TestSupport/TempDirectory.h"

namespace {

using Engine::HttpOutcome;
using Engine::HttpRequest;
using Engine::HttpResponse;
using Tavorin::Tessaro::Tools::FakeServices::LoopbackServer;
using Tavorin::Tessaro::Tools::FakeServices::TestCertificates;
using TestSupport::PumpHttpUntil;

// Sends requests through the installed HTTP service to TLS servers on this machine and compares
// the answers with what the servers saw and what the log holds. The fixture installs a fresh
// service for each test and captures the log, and its helpers start a server, build a request full
// of secrets and wait for the answer. Answers come when the service is pumped, cancelled or shut
// down, so a test sends, then pumps or runs app frames, then checks. The program-end test and the
// offline test do without the fixture and set up their own service.
constexpr const char* SECRET_TOKEN = "tok-7f3a9c1e55";
// Travels in the query, while the token travels in a header and in the body, so the log check
// covers each part of a request that could leak.
constexpr const char* SECRET_KEY = "key-b0d2e4f6a8";

// The certificates are made once for a suite and shared by its tests, while the folder, the log
// and the service are new for each test. Counts such as `RequestsSent` can therefore be compared
// with fixed numbers.
class HttpServiceTest : public ::testing::Test {
protected:
    // The failure suite inherits this, so it runs once more for that suite. The pointers are
    // static and shared by both, which works because googletest runs one suite to its end, with
    // its tear-down, before the next begins.
    static void SetUpTestSuite() {
        trusted = std::make_unique<TestCertificates>(TestCertificates::Make());
        stranger = std::make_unique<TestCertificates>(TestCertificates::Make("Some other CA"));
    }
    static void TearDownTestSuite() {
        trusted.reset();
        stranger.reset();
    }

    void SetUp() override {
        // Only the trusted authority goes into the file the service is given. A server signed by
        // `stranger` has nothing in it to be checked against and must be refused.
        trusted->WriteAuthority(folder.path() / "ca.pem");
        // Replaces the service of the test before, so no open request or count is carried over.
        Engine::Services::SetHttp(std::make_shared<Engine::CurlHttpService>(
            Engine::CurlHttpService::Options{folder.path() / "ca.pem"}));
    }

    // A server with an echo route and a streamed route, signed by `certificates`.
    std::unique_ptr<LoopbackServer> StartServer(const TestCertificates& certificates) {
        auto server = std::make_unique<LoopbackServer>(certificates);
        server->Route("POST", "/echo", [](const httplib::Request& request, httplib::Response& response) {
            // Sends a request header back as a response header, so one look at the answer proves
            // that headers travel both ways.
            response.set_header("X-Seen", request.get_header_value("X-Plain"));
            response.set_content("echo:" + request.body, "text/plain");
        });
        server->Route("GET", "/stream", [](const httplib::Request&, httplib::Response& response) {
            // httplib calls the provider again and again, with the number of body bytes written so
            // far, until `done` is called or the provider returns false.
            response.set_chunked_content_provider("text/event-stream", [](std::size_t offset, httplib::DataSink& sink) {
                static const std::vector<std::string> pieces = {"data: one\n\n", "data: two\n\n", "data: three\n\n"};
                // Each piece is written once: the offset tells how much went already.
                const std::size_t index = offset == 0 ? 0 : offset == 11 ? 1 : offset == 22 ? 2 : 3;
                // The first two pieces are 11 bytes long and the third 13, so the offsets 0, 11
                // and 22 pick the pieces 0, 1 and 2, and offset 35 gives 3, which is past the end.
                // Whoever changes the length of a piece must change these offsets too.
                if (index < pieces.size()) {
                    sink.write(pieces[index].data(), pieces[index].size());
                } else {
                    // Ends the chunked body properly. Without it the provider would be called on
                    // and on and the client would never see the end.
                    sink.done();
                }
                return true;
            });
        });
        // An endless body: what a broken or hostile server may send.
        server->Route("GET", "/endless", [](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("text/event-stream", [](std::size_t, httplib::DataSink& sink) {
                // Static, so the 65544 bytes are built once and not for each call.
                static const std::string piece = "data: " + std::string(64 * 1024, 'x') + "\n\n";
                // The result of the write is the only way out of this route: once the client has
                // gone the write fails, and the false ends the provider.
                return sink.write(piece.data(), piece.size());
            });
        });
        // An endless stream holds its worker for as long as it runs, so an echo sent beside it
        // needs another one.
        server->SetWorkerThreads(4);
        // Comes last, so the routes and the worker count are in place before the first request can
        // arrive.
        server->Start();
        return server;
    }

    HttpRequest Echo(const LoopbackServer& server) const {
        HttpRequest request;
        request.method = "POST";
        request.url = server.BaseUrl() + "/echo";
        // The `true` marks a value as secret. The plain value beside it is there because the log
        // must leave out the whole query, not just the marked part.
        request.Query("api_secret", SECRET_KEY, true).Query("plain", "visible-query");
        request.Header("Authorization", std::string("Bearer ") + SECRET_TOKEN, true).Header("X-Plain", "plain-header");
        // The token is in the body too, where no mark tells the service about it, so only leaving
        // the body out of the log keeps it hidden.
        request.body = "body-text-" + std::string(SECRET_TOKEN);
        return request;
    }

    // Sends and pumps until the one answer came; fails when a second one comes.
    HttpResponse SendAndWait(HttpRequest request) {
        int answers = 0;
        HttpResponse answer;
        Engine::Services::Http().Send(std::move(request), [&](HttpResponse response) {
            ++answers;
            answer = std::move(response);
        });
        // An ASSERT needs a function that returns void, so this one goes on after a time-out and
        // hands back a default response for the caller's checks to fail on.
        EXPECT_TRUE(PumpHttpUntil([&] { return answers > 0; }));
        // The wait stops at the first answer. These further pumps give a wrong second one the
        // chance to show up before the count is checked.
        for (int i = 0; i < 20; ++i) Engine::Services::Http().Pump();
        EXPECT_EQ(answers, 1);
        return answer;
    }

    void ExpectNoSecretOrContentLogged() const {
        for (const auto& line : log.lines) {
            // The "?" finds any query at all, even one whose values were masked, and "api_secret"
            // finds a logged parameter name.
            for (const char* hidden : {SECRET_TOKEN, SECRET_KEY, "visible-query", "plain-header", "body-text", "?", "api_secret"})
                EXPECT_EQ(line.message.find(hidden), std::string::npos) << line.message;
        }
    }

    static inline std::unique_ptr<TestCertificates> trusted;
    static inline std::unique_ptr<TestCertificates> stranger;
    TestSupport::TempDirectory folder;
    // Exists before `SetUp` runs, so it also catches lines from installing the service and
    // starting the server. The tests that ask for exactly one line rely on those steps logging
    // nothing.
    Tavorin::Tessaro::Shared::Model::CapturedLog log;
};

TEST_F(HttpServiceTest, aResponseBringsStatusHeadersAndBodyAndOneLogLineWithoutQueryHeadersOrBody) {
    const auto server = StartServer(*trusted);
    const HttpResponse response = SendAndWait(Echo(*server));
    EXPECT_EQ(response.outcome, HttpOutcome::Response);
    EXPECT_EQ(response.status, 200);
    EXPECT_TRUE(response.IsSuccess());
    EXPECT_EQ(response.body, std::string("echo:body-text-") + SECRET_TOKEN);
    // The server set "X-Seen"; the lookup in lower case shows that the case of a header name
    // doesn't matter.
    EXPECT_EQ(response.HeaderValue("x-seen"), "plain-header");

    // The secrets did go to the server, where they belong.
    const auto requests = server->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Header("Authorization"), std::string("Bearer ") + SECRET_TOKEN);

    ASSERT_EQ(log.lines.size(), 1u);
    // `regex_match` must cover the whole line, so anything added before or after the expected
    // parts fails the test, not just the known secrets.
    EXPECT_TRUE(std::regex_match(log.lines[0].message, std::regex(R"(HTTP POST 127\.0\.0\.1 /echo 200 \d+ ms)"))) << log.lines[0].message;
    EXPECT_EQ(log.lines[0].level, Engine::LogLevel::Info);
    ExpectNoSecretOrContentLogged();
}

struct FailureCase {
    const char* name;
    LoopbackServer::Behaviour behaviour;
    HttpOutcome outcome;
    // 0 where no HTTP status came back, as with a closed connection or a time-out.
    int status;
    const char* logged;  // the status part of the log line
    // Shorter only where the case is the time-out, and even there long enough for a slow (or
    // emulated) machine's TLS handshake, against a server silent for three seconds.
    std::chrono::milliseconds timeout = std::chrono::seconds(10);
};

// Adds a parameter to the fixture, so each case runs with its own folder, log and service.
class HttpServiceFailureTest : public HttpServiceTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HttpServiceFailureTest, answersOnceWithWhatHappened) {
    const auto server = StartServer(*trusted);
    // All cases pass the same status and delay. The silent case relies on its time-out of 1000 ms
    // being shorter than the 3000 ms of silence, or the server's side would end the wait first.
    server->SetBehaviour(GetParam().behaviour, 500, std::chrono::milliseconds(3000));
    HttpRequest request = Echo(*server);
    request.timeout = GetParam().timeout;
    const HttpResponse response = SendAndWait(std::move(request));
    EXPECT_EQ(response.outcome, GetParam().outcome);
    EXPECT_EQ(response.status, GetParam().status);
    EXPECT_FALSE(response.IsSuccess());
    // The error text is empty exactly when an HTTP answer came. A 500 counts as such an answer:
    // its outcome is `Response` with no error text, although `IsSuccess` is false.
    EXPECT_EQ(response.outcome == HttpOutcome::Response, response.error.empty()) << response.error;
    ASSERT_EQ(log.lines.size(), 1u);
    // The space at the end closes the status part, so "500" can't match the start of a longer
    // number.
    EXPECT_NE(log.lines[0].message.find(std::string("/echo ") + GetParam().logged + " "), std::string::npos) << log.lines[0].message;
    ExpectNoSecretOrContentLogged();
    // The key is part of the URL, which an error text could easily quote, and callers may show or
    // log that text.
    EXPECT_EQ(response.error.find(SECRET_KEY), std::string::npos);
}

// The last argument builds the test names, in which googletest takes letters, digits and
// underscores only; the `name` fields have to keep to that.
INSTANTIATE_TEST_SUITE_P(
    Servers, HttpServiceFailureTest,
    ::testing::Values(FailureCase{"Status500", LoopbackServer::Behaviour::FailWithStatus, HttpOutcome::Response, 500, "500"},
                      FailureCase{"ClosedConnection", LoopbackServer::Behaviour::CloseConnection, HttpOutcome::NetworkError, 0,
                                  "network error"},
                      FailureCase{"Silent", LoopbackServer::Behaviour::StaySilent, HttpOutcome::TimedOut, 0, "timed out",
                                  std::chrono::milliseconds(1000)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpServiceTest, aCertificateFromAnotherAuthorityIsRefused) {
    const auto impostor = StartServer(*stranger);
    const HttpResponse response = SendAndWait(Echo(*impostor));
    EXPECT_EQ(response.outcome, HttpOutcome::NetworkError);
    EXPECT_NE(response.error.find("certificate"), std::string::npos) << response.error;
    // No request counted means that the connection ended in the handshake, before the token or the
    // key was sent.
    EXPECT_EQ(impostor->RequestCount(), 0u);
}

TEST_F(HttpServiceTest, plainHttpIsRefusedSoNoTokenTravelsInClear) {
    const auto server = StartServer(*trusted);
    HttpRequest request = Echo(*server);
    // Swaps the five letters of "https" for "http" and leaves host, port and path alone, so the
    // request still aims at the running server and only the scheme can be the cause of the
    // refusal.
    request.url.replace(0, 5, "http");
    const HttpResponse response = SendAndWait(std::move(request));
    EXPECT_EQ(response.outcome, HttpOutcome::NetworkError);
    EXPECT_EQ(server->RequestCount(), 0u);
}

TEST_F(HttpServiceTest, theStreamingVariantHandsOverTheBodyInOrderThenAnswersWithoutABody) {
    const auto server = StartServer(*trusted);
    HttpRequest request;
    // The method is left at its default, which has to reach the GET route.
    request.url = server->BaseUrl() + "/stream";
    std::string streamed;
    int pieces = 0;
    std::optional<HttpResponse> answer;
    int answers = 0;
    Engine::Services::Http().SendStreaming(
        request,
        [&](std::string_view piece) {
            // `answer` is filled by the final callback alone, so a value in it here would mean
            // that a piece came after the end.
            EXPECT_FALSE(answer.has_value()) << "a piece after the answer";
            streamed += piece;
            ++pieces;
        },
        [&](HttpResponse response) {
            ++answers;
            answer = std::move(response);
        });
    ASSERT_TRUE(PumpHttpUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(streamed, "data: one\n\ndata: two\n\ndata: three\n\n");
    // The network may join or split what the server wrote, so only the joined text is fixed, not
    // the number of pieces.
    EXPECT_GE(pieces, 1);
    EXPECT_EQ(answer->status, 200);
    // The body went out through the piece callback and isn't kept a second time in the answer.
    EXPECT_EQ(answer->body, "");
}

TEST_F(HttpServiceTest, aBodyPastItsLimitStopsTheTransferWithOneErrorAnswer) {
    const auto server = StartServer(*trusted);
    HttpRequest request;
    request.url = server->BaseUrl() + "/endless";
    // 1048576 bytes, the number the error text must quote. Fifteen pieces of 65544 bytes make
    // 983160 and still fit; the sixteenth brings the body to 1048704 and over the limit.
    request.maxBodyBytes = 1024 * 1024;
    const HttpResponse response = SendAndWait(std::move(request));
    EXPECT_EQ(response.outcome, HttpOutcome::NetworkError);
    EXPECT_EQ(response.error, "the answer's body is larger than the 1048576 bytes it may hold");
    // What had arrived before the limit is dropped, so a caller can't take a cut-off body for a
    // whole one.
    EXPECT_TRUE(response.body.empty());
}

TEST_F(HttpServiceTest, aFloodingStreamIsHeldWithinItsLimitHandedOutASlicePerPumpAndOthersAreAnswered) {
    const auto server = StartServer(*trusted);
    auto& http = Engine::Services::Http();
    constexpr std::size_t slice = Engine::IHttpService::PIECE_BYTES_PER_PUMP;
    // The most one pump hands out of an endless stream that may hold `limit` bytes.
    const auto mostInAPump = [&](std::size_t limit) {
        HttpRequest request;
        request.url = server->BaseUrl() + "/endless";
        // The stream has to stay open for the whole loop, which may take 20 seconds, so no
        // time-out may end it.
        request.timeout = std::chrono::milliseconds(0);
        request.maxBodyBytes = limit;
        // `thisPump` is set to zero before each pump and filled by the piece callback; `most`
        // keeps the largest single pump and `total` the sum of them.
        std::size_t thisPump = 0, most = 0, total = 0;
        const auto stream = http.SendStreaming(request, [&](std::string_view piece) { thisPump += piece.size(); }, [](HttpResponse) {});
        int echoes = 0;
        // Sent after the flood has been started, to show that the stream doesn't keep later
        // requests from their answers.
        http.Send(Echo(*server), [&](HttpResponse response) { echoes += response.IsSuccess(); });
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Goes on until eight slices were taken and the echo was answered. At one slice a pump
        // that is at least eight rounds, about 240 ms of sleep; the 20 seconds only keep a failing
        // run from hanging.
        while ((total < 8 * slice || echoes == 0) && std::chrono::steady_clock::now() < until) {
            // A slow frame: the stream has time to fill whatever it may hold.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            thisPump = 0;
            http.Pump();
            most = std::max(most, thisPump);
            total += thisPump;
        }
        // The piece callback holds references to this lambda's locals, so the stream must be over
        // before they go out of scope.
        http.Cancel(stream);
        EXPECT_EQ(echoes, 1) << "a request behind the flood is answered";
        // With a limit of four slices, eight slices are twice the limit. For a stream the limit
        // therefore counts the bytes waiting to be handed out, not the whole body as it does for a
        // plain request.
        EXPECT_GE(total, 8 * slice) << "the stream goes on as it is taken";
        return most;
    };
    // The limit leaves room for four slices, so only the share per pump can keep a single pump
    // down to one.
    EXPECT_LE(mostInAPump(4 * slice), slice) << "one pump hands out one slice";
    // Here the limit is the bound: a pump can't hand out more than the 262144 bytes that may wait.
    EXPECT_LE(mostInAPump(256 * 1024), 256u * 1024) << "the stream waits at the server while its share waits here";
}

TEST_F(HttpServiceTest, cancelAndShutDownAnswerOpenRequestsOnceWithCancelled) {
    const auto server = StartServer(*trusted);
    // Five seconds of silence keep the requests open until the test itself ends them.
    server->SetBehaviour(LoopbackServer::Behaviour::StaySilent, 0, std::chrono::milliseconds(5000));
    std::vector<HttpOutcome> outcomes;
    // Used again after the app has gone, so the shut-down must leave this service in place.
    auto& http = Engine::Services::Http();
    const auto first = http.Send(Echo(*server), [&](HttpResponse r) { outcomes.push_back(r.outcome); });
    {
        // The end of this block destroys the app, and that shut-down is what the second half of
        // the test is about.
        Engine::Headless::TestApp app;
        // The frame loop pumps: the requests reach the server.
        http.Send(Echo(*server), [&](HttpResponse r) {
            outcomes.push_back(r.outcome);
            // Sent while the app shuts down: answered too, not left open.
            Engine::Services::Http().Send(Echo(*server), [&](HttpResponse again) { outcomes.push_back(again.outcome); });
        });
        // Both requests must have reached the server before one is cancelled, or the test would
        // only cover requests still waiting to be sent. The 2000 frames bound the wait.
        for (int frame = 0; frame < 2000 && server->RequestCount() < 2; ++frame) {
            app.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(server->RequestCount(), 2u);
        http.Cancel(first);
        // The second call finds nothing left to cancel and must not add another outcome.
        http.Cancel(first);
        // No frame ran since the call, so `Cancel` itself delivers the answer and doesn't leave it
        // to the next pump.
        EXPECT_EQ(outcomes, std::vector<HttpOutcome>{HttpOutcome::Cancelled});
    }
    // In order: the one cancelled by hand, the one open at the shut-down, and the one sent from
    // inside that second answer.
    EXPECT_EQ(outcomes, (std::vector<HttpOutcome>{HttpOutcome::Cancelled, HttpOutcome::Cancelled, HttpOutcome::Cancelled}));
    EXPECT_EQ(http.OpenRequests(), 0u);
    EXPECT_EQ(http.RequestsSent(), 3u);
}

TEST_F(HttpServiceTest, anAnswerTheCallerThrowsOnIsLoggedAndLeavesThePumpWorking) {
    TestSupport::ExpectedErrorLog expectedErrors;
    const auto server = StartServer(*trusted);
    int answers = 0;
    Engine::Services::Http().Send(Echo(*server), [&](HttpResponse) {
        // Counted before the throw, or the wait below would never see that the answer came.
        ++answers;
        throw std::out_of_range("a number too large to read");
    });
    // The exception must stay in the pump, not end the frame loop.
    EXPECT_TRUE(PumpHttpUntil([&] { return answers > 0; }));
    for (int i = 0; i < 20; ++i) Engine::Services::Http().Pump();
    EXPECT_EQ(answers, 1);
    // The line is the usual method, host and path followed by the exception's own text.
    const auto handled = std::find_if(log.lines.begin(), log.lines.end(), [](const auto& line) {
        return line.level == Engine::LogLevel::Error &&
               line.message == "HTTP POST 127.0.0.1 /echo: the answer could not be handled: a number too large to read";
    });
    EXPECT_NE(handled, log.lines.end());
    // The next request is served as ever.
    EXPECT_TRUE(SendAndWait(Echo(*server)).IsSuccess());
    ExpectNoSecretOrContentLogged();
}

TEST_F(HttpServiceTest, aStreamWhosePieceTheCallerThrowsOnEndsWithOneErrorAnswer) {
    TestSupport::ExpectedErrorLog expectedErrors;
    const auto server = StartServer(*trusted);
    HttpRequest request;
    request.url = server->BaseUrl() + "/stream";
    int pieces = 0;
    std::vector<HttpResponse> answers;
    Engine::Services::Http().SendStreaming(
        request,
        [&](std::string_view) {
            ++pieces;
            // Thrown on the first piece, while the server may still have more to send. The service
            // has to stop the stream and turn the exception into the final answer.
            throw std::runtime_error("bad event");
        },
        [&](HttpResponse response) { answers.push_back(std::move(response)); });
    ASSERT_TRUE(PumpHttpUntil([&] { return !answers.empty(); }));
    // The pauses give later pieces time to arrive. Pumping without them could be over before a
    // wrong second piece had come in.
    for (int i = 0; i < 50; ++i) {
        Engine::Services::Http().Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(pieces, 1) << "no piece after the one that failed";
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].outcome, HttpOutcome::NetworkError);
    EXPECT_EQ(answers[0].error, "a piece of the answer could not be handled: bad event");
    EXPECT_EQ(Engine::Services::Http().OpenRequests(), 0u);
}

TEST(HttpShutDownTest, aRequestStillOpenWhenTheProgramEndsIsAnsweredBeforeItsSecretsGo) {
    // The program's end destroys the installed service, which answers the open request and
    // masks its secret in that answer: the secrets and the log must still be there. A fresh
    // process of this test ends for real; a fault there is a sanitizer report and exit 1.
    if (!std::string(TESSARO_PROGRAM_LAUNCHER).empty()) {
        // The fresh process is this binary started again, which only the emulator can run.
        GTEST_SKIP() << "under the emulator the test binary cannot start itself again";
    }
    // This style starts the test binary afresh for the child instead of only forking, so the child
    // builds its own statics and destroys them at its real end.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Nothing pumps in the child, so the request is still open when `std::exit` destroys the
    // statics, the installed service among them.
    EXPECT_EXIT(
        {
            Engine::Services::SetHttp(std::make_shared<Engine::CurlHttpService>());
            HttpRequest request;
            request.url = "https://127.0.0.1:1/never";
            request.Header("Authorization", std::string("Bearer ") + SECRET_TOKEN, true);
            Engine::Services::Http().Send(request, [](HttpResponse response) {
                // `_Exit` ends the process at once, without further destructors, so a wrong
                // outcome reaches the parent as exit code 3 and can't be covered by the 0 of the
                // exit under way.
                if (response.outcome != HttpOutcome::Cancelled) std::_Exit(3);
            });
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(OfflineHttpServiceTest, answersEveryRequestAtTheNextPumpWithANetworkErrorAndOpensNoSocket) {
    Tavorin::Tessaro::Shared::Model::CapturedLog log;
    Engine::OfflineHttpService http;
    std::vector<HttpResponse> answers;
    HttpRequest request;
    request.method = "POST";
    // Has a key in its query, so the pattern at the end of the test also shows that the log line
    // stops at the path.
    request.url = "https://logs.example.org/gelf?key=k-123456";
    http.Send(request, [&](HttpResponse r) {
        answers.push_back(std::move(r));
        // Sent from an answer: waits for the next pump.
        http.Send(HttpRequest{}, [&](HttpResponse again) { answers.push_back(std::move(again)); });
    });
    EXPECT_TRUE(answers.empty()) << "never answered inside Send";
    http.Pump();
    // One answer, not two: the request sent from inside the first answer isn't taken up by the
    // pump that is running.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].outcome, HttpOutcome::NetworkError);
    EXPECT_FALSE(answers[0].error.empty());
    http.CancelAll();
    // `CancelAll` answers the waiting request itself, without a pump. The pump after it must not
    // answer that request again.
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].outcome, HttpOutcome::Cancelled);
    http.Pump();
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_EQ(http.RequestsSent(), 2u);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_TRUE(std::regex_match(log.lines[0].message, std::regex(R"(HTTP POST logs\.example\.org /gelf network error \d+ ms)")))
        << log.lines[0].message;
}

}  // namespace
