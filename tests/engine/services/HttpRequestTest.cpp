// What a request shows of itself to a log line, and how secret values are kept out of texts.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Services/HttpRequest.h"
#include "Engine/Services/SecretRegistry.h"

namespace {

struct AddressCase {
    const char* url;
    const char* host;
    const char* path;
};

class HttpRequestAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(HttpRequestAddressTest, theLogShowsOnlyTheHostAndThePath) {
    Engine::HttpRequest request;
    request.url = GetParam().url;
    EXPECT_EQ(request.Host(), GetParam().host);
    EXPECT_EQ(request.Path(), GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, HttpRequestAddressTest,
    ::testing::Values(AddressCase{"https://logs.example.org/gelf", "logs.example.org", "/gelf"},
                      AddressCase{"https://127.0.0.1:4431/v17.0/1/activities?access_token=x", "127.0.0.1", "/v17.0/1/activities"},
                      AddressCase{"https://user:password@example.org:8443/a/b#part", "example.org", "/a/b"},
                      AddressCase{"https://example.org?key=value", "example.org", "/"},
                      AddressCase{"https://[::1]:99/x", "[::1]", "/x"}));

TEST(HttpRequestTest, queryValuesArePercentEncodedAndSecretOnesAreRememberedRawAndEncoded) {
    Engine::HttpRequest request;
    request.url = "https://example.org/mp/collect";
    request.Query("measurement_id", "G-1").Query("api_secret", "s3cr/t value", true);
    EXPECT_EQ(request.url, "https://example.org/mp/collect?measurement_id=G-1&api_secret=s3cr%2Ft%20value");
    EXPECT_EQ(request.secrets, (std::vector<std::string>{"s3cr/t value", "s3cr%2Ft%20value"}));
    request.Header("Authorization", "OAuth token-123", true).Header("Content-Type", "application/json");
    EXPECT_EQ(request.secrets.back(), "OAuth token-123");
    EXPECT_EQ(request.headers.size(), 2u);
}

struct MaskCase {
    std::vector<std::string> secrets;
    const char* text;
    const char* masked;
};

class SecretRegistryTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(SecretRegistryTest, masksEveryRegisteredSecret) {
    Engine::SecretRegistry registry;
    for (const auto& secret : GetParam().secrets) registry.Register(secret);
    EXPECT_EQ(registry.Mask(GetParam().text), GetParam().masked);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SecretRegistryTest,
    ::testing::Values(
        MaskCase{{"tok-123"}, "token tok-123 and again tok-123.", "token [secret] and again [secret]."},
        // The longer secret goes first, so no piece of it is left beside a mask.
        MaskCase{{"abcd", "abcdefgh"}, "x abcdefgh y abcd", "x [secret] y [secret]"},
        // Too short to be a secret: ordinary text stays readable.
        MaskCase{{"ab"}, "ab cab", "ab cab"},
        MaskCase{{"secret"}, "nothing here", "nothing here"},
        // A mask never uncovers a secret that would only appear across it.
        MaskCase{{"[secret]x"}, "a[secret]x", "a[secret]"}));

}  // namespace
