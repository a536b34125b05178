#pragma once
// Posts the remote log's messages one at a time, in order, each to "https://" + host +
// "/gelf" with a 30 s time-out and no retry. More than ten waiting drop the oldest first, so
// the memory and traffic of the log stay bounded whatever the rate of errors. Outcomes are
// logged at info level and never with the message.
#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "Game/Model/Trackings/GraylogTracking.h"

namespace Tavorin::Tessaro::Game::Model::Trackings {

class GraylogTracking::Sender {
public:
    static constexpr std::size_t MAX_QUEUE_SIZE = 10;
    static constexpr std::chrono::milliseconds TIMEOUT{30'000};

    // `ownWorkDepth` is raised while the sender handles an answer, so lines logged then are not sent.
    explicit Sender(int& ownWorkDepth) : ownWorkDepth_(ownWorkDepth) {}
    ~Sender();
    Sender(const Sender&) = delete;
    Sender& operator=(const Sender&) = delete;

    void Send(std::string host, std::string json);

    bool sending() const { return sending_; }
    std::size_t queued() const { return queue_.size(); }
    // Tests shorten the wait for a silent server.
    void SetTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }

private:
    struct Pending {
        std::string host;
        std::string json;
    };
    void SendNext();

    int& ownWorkDepth_;
    std::deque<Pending> queue_;
    bool sending_ = false;
    std::chrono::milliseconds timeout_ = TIMEOUT;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Tavorin::Tessaro::Game::Model::Trackings
