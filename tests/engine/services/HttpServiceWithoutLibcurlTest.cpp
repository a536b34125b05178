// The real HTTP service where libcurl cannot be opened (not installed, or a library without
// its functions): no crash and no silent success. Each request is answered once, at a pump,
// with a network error that says why; the reason is logged once; no secret reaches the log.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Services/CurlHttpService.h"
#include "Shared/Model/CapturedLog.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace {

using Engine::HttpOutcome;
using Engine::HttpRequest;
using Engine::HttpResponse;

constexpr const char* SECRET_TOKEN = "tok-5e8d1c0a27";
constexpr const char* NOT_LOADED = "libcurl could not be loaded: ";

struct MissingLibraryCase {
    const char* name;
    const char* library;
    const char* reason;  // part of what the loader said
};

class HttpServiceWithoutLibcurlTest : public ::testing::TestWithParam<MissingLibraryCase> {};

TEST_P(HttpServiceWithoutLibcurlTest, answersEachRequestOnceWithTheReasonAndLogsItOnce) {
    TestSupport::ExpectedErrorLog expectedErrors;
    Tavorin::Tessaro::Shared::Model::CapturedLog log;
    Engine::CurlHttpService http({}, GetParam().library);

    HttpRequest request;
    request.method = "POST";
    request.url = "https://logs.example.org/gelf";
    request.Header("Authorization", std::string("Bearer ") + SECRET_TOKEN, true);
    std::vector<HttpResponse> answers;
    http.Send(request, [&](HttpResponse response) {
        answers.push_back(std::move(response));
        // Sent from an answer: waits for the next pump.
        http.Send(request, [&](HttpResponse again) { answers.push_back(std::move(again)); });
    });
    int pieces = 0;
    http.SendStreaming(request, [&](std::string_view) { ++pieces; }, [&](HttpResponse response) { answers.push_back(std::move(response)); });
    const auto cancelled = http.Send(request, [&](HttpResponse response) { answers.push_back(std::move(response)); });
    EXPECT_TRUE(answers.empty()) << "never answered inside Send";

    http.Cancel(cancelled);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].outcome, HttpOutcome::Cancelled);
    http.Pump();
    EXPECT_EQ(answers.size(), 3u);
    for (int i = 0; i < 5; ++i) http.Pump();
    ASSERT_EQ(answers.size(), 4u);
    for (std::size_t i = 1; i < answers.size(); ++i) {
        EXPECT_EQ(answers[i].outcome, HttpOutcome::NetworkError);
        EXPECT_EQ(answers[i].error.rfind(NOT_LOADED, 0), 0u) << answers[i].error;
        EXPECT_NE(answers[i].error.find(GetParam().reason), std::string::npos) << answers[i].error;
    }
    EXPECT_EQ(pieces, 0);
    EXPECT_EQ(http.OpenRequests(), 0u);
    EXPECT_EQ(http.RequestsSent(), 4u);

    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    EXPECT_EQ(log.CountContaining(NOT_LOADED), 1);
    EXPECT_EQ(log.CountContaining(GetParam().reason), 1);
    for (const auto& line : log.lines) EXPECT_EQ(line.message.find(SECRET_TOKEN), std::string::npos) << line.message;
}

INSTANTIATE_TEST_SUITE_P(
    Libraries, HttpServiceWithoutLibcurlTest,
    ::testing::Values(MissingLibraryCase{"NotInstalled", "libcurl-not-installed.so.4", "libcurl-not-installed.so.4"},
                      // The C library opens, but has none of libcurl's functions.
                      MissingLibraryCase{"WithoutCurlFunctions", "libc.so.6", "curl_global_init"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
