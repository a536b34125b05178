/*
 * Sends queued messages by HTTP, one request at a time. Send queues and starts the chain if it is
 * idle; each answer then calls SendNext until the queue is empty, which clears sending_.
 */
#include "Game/Model/Trackings/GraylogTrackingSender.h"

#include "Engine/Services/OnlineServices.h"
#include "Engine/Services/Services.h"

namespace Tavorin::Tessaro::Game::Model::Trackings {

GraylogTracking::Sender::~Sender() { *alive_ = false; }

void GraylogTracking::Sender::Send(std::string host, std::string json) {
    // The message in flight has already left the queue and is not counted. Ten waiting still admit
    // an eleventh; from then on each new one displaces the oldest.
    if (queue_.size() > MAX_QUEUE_SIZE) {
        Engine::Services::Log().Warning("Dropping oldest tracking due to queue size");
        queue_.pop_front();
    }
    queue_.push_back({std::move(host), std::move(json)});
    if (!sending_) {
        sending_ = true;
        SendNext();
    }
}

void GraylogTracking::Sender::SendNext() {
    if (queue_.empty()) {
        sending_ = false;
        return;
    }
    Pending next = std::move(queue_.front());
    queue_.pop_front();
    Engine::HttpRequest request;
    request.method = "POST";
    request.url = "https://" + next.host + "/gelf";
    request.Header("Content-Type", "application/json");
    request.body = std::move(next.json);
    request.timeout = timeout_;
    Engine::Services::Http().Send(std::move(request), [this, alive = alive_](Engine::HttpResponse response) {
        // Must come before any member is touched, as the sender may be gone when the answer
        // arrives.
        if (!*alive) return;
        // Raised by hand, so no return may come before the matching decrement, or later errors
        // would go unsent.
        ++ownWorkDepth_;
        auto& log = Engine::Services::Log();
        if (response.outcome == Engine::HttpOutcome::Response) {
            log.Info("Remote log message answered with " + std::to_string(response.status));
        } else {
            log.Info(std::string("Remote log message not sent: ") + Engine::HttpOutcomeName(response.outcome) + ": " +
                     response.error);
        }
        --ownWorkDepth_;
        if (response.outcome == Engine::HttpOutcome::Cancelled) {
            // The app is ending: what waits is lost, as the queue lives in memory only.
            queue_.clear();
            sending_ = false;
            return;
        }
        SendNext();
    });
}

}  // namespace Tavorin::Tessaro::Game::Model::Trackings
