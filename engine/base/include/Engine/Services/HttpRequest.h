#pragma once
// One HTTP request as the game states it. Header values and query values can be marked
// secret: the HTTP service registers them with the secret registry, so they are masked in
// every text the service writes (log lines, error texts) and in remote log messages.
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct HttpHeader {
    std::string name;
    std::string value;
    bool secret = false;
};

struct HttpRequest {
    std::string method = "GET";
    std::string url;  // https://host[:port]/path[?query]
    std::vector<HttpHeader> headers;
    std::string body;
    // The whole exchange; 0 means no limit (a long-lived stream that Cancel ends).
    std::chrono::milliseconds timeout{30'000};
    // The most of the answer's body held at once. A body growing past it stops the transfer,
    // which is answered with an error; a stream is not read on while this much waits for its
    // caller, so a flood waits at the server instead of in memory.
    std::size_t maxBodyBytes = DEFAULT_MAX_BODY_BYTES;
    static constexpr std::size_t DEFAULT_MAX_BODY_BYTES = 8 * 1024 * 1024;
    // Values marked secret, raw and as they appear in the address.
    std::vector<std::string> secrets;

    HttpRequest& Header(std::string name, std::string value, bool secret = false);
    // Appends "name=value" to the address, percent-encoded, after "?" or "&".
    HttpRequest& Query(std::string_view name, std::string_view value, bool secret = false);

    // The host of the address (without user, password or port) and its path (without the
    // query): all a log line may show of a request.
    std::string Host() const;
    std::string Path() const;
};

// RFC 3986 unreserved characters stay, every other byte becomes %XX.
std::string PercentEncode(std::string_view text);

}  // namespace Engine
