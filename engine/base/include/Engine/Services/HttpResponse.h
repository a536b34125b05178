#pragma once
// The one answer every HTTP request gets: a response from the server (any status), a
// network error, a time-out, or "cancelled" when the request was cancelled or the app ends.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

enum class HttpOutcome { Response, NetworkError, TimedOut, Cancelled };
const char* HttpOutcomeName(HttpOutcome outcome);

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::NetworkError;
    int status = 0;  // the server's status code for a response, else 0
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;   // empty for the streaming variant, whose body arrives in pieces
    std::string error;  // what went wrong, secrets masked; empty for a response

    bool IsSuccess() const { return outcome == HttpOutcome::Response && status >= 200 && status < 300; }
    // The value of the first header of that name (case-insensitive), or empty.
    std::string HeaderValue(std::string_view name) const;
};

// Called once per request, on the main thread, from the frame loop's HTTP pump.
using HttpCallback = std::function<void(HttpResponse)>;
// A piece of a streamed body, on the main thread, in arrival order, before the answer.
using HttpChunkCallback = std::function<void(std::string_view)>;

}  // namespace Engine
