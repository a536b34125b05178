#include "Shared/Model/Database/ServerSentEvents.h"

#include <utility>

namespace Tavorin::Tessaro::Shared::Model::Database {

std::vector<ServerSentEvent> ServerSentEvents::Feed(std::string_view piece) {
    std::vector<ServerSentEvent> events;
    // Only the new piece is searched for line ends: a long line arriving in many pieces is
    // not scanned again at each one.
    std::size_t searchFrom = pending_.size();
    pending_.append(piece);
    std::size_t start = 0;
    while (true) {
        const auto end = pending_.find('\n', searchFrom);
        if (end == std::string::npos) break;
        std::string_view line(pending_.data() + start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        TakeLine(line, events);
        start = end + 1;
        searchFrom = start;
    }
    pending_.erase(0, start);
    if (pending_.size() + data_.size() > MAX_PENDING) {
        Reset();
        // The rest of that event, up to its blank line, is dropped with it.
        dropped_ = true;
        skipping_ = true;
    }
    return events;
}

void ServerSentEvents::Reset() {
    skipping_ = false;
    pending_.clear();
    name_.clear();
    data_.clear();
    hasData_ = false;
}

bool ServerSentEvents::TakeDropped() { return std::exchange(dropped_, false); }

void ServerSentEvents::TakeLine(std::string_view line, std::vector<ServerSentEvent>& events) {
    if (skipping_) {
        skipping_ = !line.empty();
        return;
    }
    if (line.empty()) {
        if (hasData_ || !name_.empty()) events.push_back({name_.empty() ? "message" : name_, data_});
        name_.clear();
        data_.clear();
        hasData_ = false;
        return;
    }
    if (line.front() == ':') return;  // a comment
    const auto colon = line.find(':');
    const std::string_view field = line.substr(0, colon);
    std::string_view value = colon == std::string_view::npos ? std::string_view() : line.substr(colon + 1);
    if (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    if (field == "event") {
        name_ = value;
    } else if (field == "data") {
        if (hasData_) data_ += '\n';
        data_ += value;
        hasData_ = true;
    }
}

}  // namespace Tavorin::Tessaro::Shared::Model::Database
