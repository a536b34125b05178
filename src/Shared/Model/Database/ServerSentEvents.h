#pragma once
// Reads a stream of server-sent events ("text/event-stream") as it arrives in pieces: lines
// of "event:" and "data:" fields, an event ending at a blank line. A piece may end anywhere,
// even inside a line; what is not complete yet waits for the next piece.
#include <string>
#include <string_view>
#include <vector>

namespace Tavorin::Tessaro::Shared::Model::Database {

struct ServerSentEvent {
    std::string name;  // "message" when the event names none
    std::string data;  // data lines joined by "\n"
};

class ServerSentEvents {
public:
    // A stream whose events never end grows nothing beyond this: the event is dropped, up to
    // its blank line, and TakeDropped tells so once.
    static constexpr std::size_t MAX_PENDING = 16 * 1024 * 1024;

    // The events completed by this piece, in order.
    std::vector<ServerSentEvent> Feed(std::string_view piece);
    // Forgets a half-read event (a reopened stream starts afresh).
    void Reset();
    // True once after an event was dropped for its size.
    bool TakeDropped();

private:
    void TakeLine(std::string_view line, std::vector<ServerSentEvent>& events);

    std::string pending_;
    std::string name_;
    std::string data_;
    bool hasData_ = false;
    bool dropped_ = false;
    bool skipping_ = false;  // within an event dropped for its size
};

}  // namespace Tavorin::Tessaro::Shared::Model::Database
