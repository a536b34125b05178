/*
 * Stands in for a network: it accepts requests, keeps them open and answers them with an error
 * outcome, never with a response. Send only stores the request's context and callback; the
 * callback runs later, from Pump, Cancel, CancelAll or the destructor. All of these go through
 * Answer, which takes the entry out first, so a request is answered once.
 */
#include "Engine/Services/OfflineHttpService.h"

#include <vector>

#include "HttpAnswer.h"

namespace Engine {

struct OfflineHttpService::Open {
    Detail::HttpAnswerContext context;
    HttpCallback onDone;
};

OfflineHttpService::OfflineHttpService() = default;
// Defined where Open is complete, which its unique_ptr needs. Requests still open get their
// callback here.
OfflineHttpService::~OfflineHttpService() { CancelAll(); }

HttpRequestId OfflineHttpService::Send(HttpRequest request, HttpCallback onDone) {
    const HttpRequestId id = nextId_++;
    ++sent_;
    open_.emplace(id, std::make_unique<Open>(Open{Detail::MakeAnswerContext(request), std::move(onDone)}));
    return id;
}

// The piece callback is dropped, since no body ever arrives.
HttpRequestId OfflineHttpService::SendStreaming(HttpRequest request, HttpChunkCallback, HttpCallback onDone) {
    return Send(std::move(request), std::move(onDone));
}

void OfflineHttpService::Answer(HttpRequestId id, HttpOutcome outcome) {
    const auto found = open_.find(id);
    if (found == open_.end()) return;
    const std::unique_ptr<Open> open = std::move(found->second);
    // Erased before the callback runs, so the callback may send or cancel requests, even this one,
    // without touching an entry in use.
    open_.erase(found);
    HttpResponse response;
    response.outcome = outcome;
    response.error = outcome == HttpOutcome::Cancelled ? "cancelled" : "offline: no online service is installed";
    Detail::Answer(open->context, std::move(response), open->onDone);
}

void OfflineHttpService::Cancel(HttpRequestId id) { Answer(id, HttpOutcome::Cancelled); }

void OfflineHttpService::Pump() {
    // Requests sent from these answers wait for the next pump, as they would on the network.
    std::vector<HttpRequestId> due;
    for (const auto& [id, open] : open_) due.push_back(id);
    // An id that an earlier callback cancelled is no longer found, and Answer skips it.
    for (const auto id : due) Answer(id, HttpOutcome::NetworkError);
}

// Takes the first entry afresh each round, because callbacks can change the map; requests they
// send are cancelled as well.
void OfflineHttpService::CancelAll() {
    while (!open_.empty()) Answer(open_.begin()->first, HttpOutcome::Cancelled);
}

}  // namespace Engine
