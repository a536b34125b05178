#pragma once
// The one answer of one server-function call. Backends answer from any thread, sometimes
// twice, sometimes never; this object turns that into exactly one callback on the main
// thread: the first answer to reach the main thread wins, the time-out fails the call when no
// answer came in time, and every later answer is dropped with a log line.
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace Tavorin::Tessaro::Shared::Model::Database {

class ServerAnswer {
public:
    using ResponseCallback = std::function<void(const nlohmann::json& response)>;
    using ErrorCallback = std::function<void(const std::exception_ptr& error)>;

    // Starts the time-out at once.
    static ServerAnswer Start(std::string method, ResponseCallback responseCallback, ErrorCallback errorCallback,
                              std::chrono::milliseconds timeout);

    // Both may be called from any thread, any number of times.
    void Respond(nlohmann::json response) const;
    void Fail(std::exception_ptr error) const;

    // Main thread only: whether the one answer has been delivered.
    bool answered() const;
    // Main thread only: fails the call at once instead of on the next frame, for shut-down,
    // after which no frame may come to deliver a posted answer. Nothing when already answered.
    void FailNow(std::exception_ptr error) const;

    const std::string& method() const;

private:
    struct State;
    explicit ServerAnswer(std::shared_ptr<State> state) : state_(std::move(state)) {}
    static void Deliver(const std::shared_ptr<State>& state, const std::function<void(State&)>& answer);

    std::shared_ptr<State> state_;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Database
