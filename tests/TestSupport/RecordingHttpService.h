/*
 * Send stores the request and parks its callback under a new id; nothing is answered before a pump
 * or a cancel. Both finish through Answer, which removes the entry and so runs a callback at most
 * once. `requests` keeps the history, while `open_` holds just what is unanswered.
 */
#pragma once
// An HTTP service for tests that records every request and answers each at the next pump
// with `answer` (202 by default), as the network would. No socket is opened.
#include <map>
#include <vector>

#include "Engine/Services/HttpService.h"

namespace TestSupport {

class RecordingHttpService final : public Engine::IHttpService {
public:
    Engine::HttpResponse answer{Engine::HttpOutcome::Response, 202, {}, {}, {}};
    std::vector<Engine::HttpRequest> requests;

    Engine::HttpRequestId Send(Engine::HttpRequest request, Engine::HttpCallback onDone) override {
        requests.push_back(request);
        open_[nextId_] = std::move(onDone);
        return nextId_++;
    }
    // The chunk callback is dropped: a streaming request gets its whole answer in `onDone`.
    Engine::HttpRequestId SendStreaming(Engine::HttpRequest request, Engine::HttpChunkCallback,
                                        Engine::HttpCallback onDone) override {
        return Send(std::move(request), std::move(onDone));
    }
    void Cancel(Engine::HttpRequestId id) override { Answer(id, {Engine::HttpOutcome::Cancelled, 0, {}, {}, "cancelled"}); }
    void Pump() override {
        // The ids are copied first because a callback may send or cancel and so change the map. A
        // request sent from a callback waits for the next pump.
        std::vector<Engine::HttpRequestId> due;
        for (const auto& [id, callback] : open_) due.push_back(id);
        for (const auto id : due) Answer(id, answer);
    }
    void CancelAll() override {
        while (!open_.empty()) Cancel(open_.begin()->first);
    }
    std::size_t OpenRequests() const override { return open_.size(); }
    std::uint64_t RequestsSent() const override { return requests.size(); }

private:
    void Answer(Engine::HttpRequestId id, Engine::HttpResponse response) {
        const auto found = open_.find(id);
        if (found == open_.end()) return;
        // Moved out and erased before the call, so inside its callback the request no longer
        // counts as open and cancelling it does nothing.
        const Engine::HttpCallback callback = std::move(found->second);
        open_.erase(found);
        if (callback) callback(std::move(response));
    }

    std::map<Engine::HttpRequestId, Engine::HttpCallback> open_;
    Engine::HttpRequestId nextId_ = 1;
};

}  // namespace TestSupport
