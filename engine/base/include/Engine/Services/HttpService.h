#pragma once
// The HTTP seam. Requests are answered on the main thread by Pump, which the frame loop
// calls once a frame next to the dispatched work: exactly one callback per request, also on
// a network error, a time-out, Cancel and CancelAll (the app's shut-down). Each answer writes
// one info line: method, host, path, status (or outcome) and milliseconds; never the query,
// a header or the body.
#include <cstddef>
#include <cstdint>

#include "Engine/Services/HttpRequest.h"
#include "Engine/Services/HttpResponse.h"

namespace Engine {

using HttpRequestId = std::uint64_t;

class IHttpService {
public:
    static constexpr std::size_t PIECE_BYTES_PER_PUMP = 1024 * 1024;

    virtual ~IHttpService() = default;

    virtual HttpRequestId Send(HttpRequest request, HttpCallback onDone) = 0;
    // The body is handed to onChunk in pieces as it arrives; onDone then gets the status and
    // headers with an empty body (server-sent events read their stream this way).
    virtual HttpRequestId SendStreaming(HttpRequest request, HttpChunkCallback onChunk, HttpCallback onDone) = 0;
    // Answers the request with "cancelled" at once; an id already answered does nothing.
    virtual void Cancel(HttpRequestId id) = 0;
    // Moves the transfers on and answers the finished ones, handing out at most
    // PIECE_BYTES_PER_PUMP of streamed pieces, so a flooding stream takes a slice of each
    // frame and the other requests are still answered. Never blocks. Redirects are not
    // followed: a 3xx is the answer, and the caller decides what the new address may receive.
    virtual void Pump() = 0;
    // Answers every open request with "cancelled", also those sent from those answers.
    virtual void CancelAll() = 0;
    // Requests sent and not yet answered.
    virtual std::size_t OpenRequests() const = 0;
    // Requests sent since the service was made (tests read it to see that nothing was sent).
    virtual std::uint64_t RequestsSent() const = 0;
};

}  // namespace Engine
