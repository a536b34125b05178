/*
 * Brings responses, failures and the time-out of one call together in Deliver, which runs the
 * matching callback for the first and drops the rest. Respond and Fail post to the dispatcher,
 * while FailNow enters Deliver directly and so has to be on the main thread already. Copies of an
 * answer share one State, and its answered flag needs no lock because it is touched on that thread
 * alone.
 */
#include "Shared/Model/Database/ServerAnswer.h"

#include <stdexcept>

#include "Engine/Services/Services.h"
#include "Shared/Model/DelayedWorker.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Shared::Model::Database {

struct ServerAnswer::State {
    std::string method;
    ResponseCallback responseCallback;
    ErrorCallback errorCallback;
    // Touched on the main thread only.
    bool answered = false;
    DelayedWorker::JobId timeoutJob = 0;
};

ServerAnswer ServerAnswer::Start(std::string method, ResponseCallback responseCallback, ErrorCallback errorCallback,
                                 std::chrono::milliseconds timeout) {
    auto state = std::make_shared<State>();
    state->method = std::move(method);
    state->responseCallback = std::move(responseCallback);
    state->errorCallback = std::move(errorCallback);
    const ServerAnswer answer(state);
    const auto seconds = std::chrono::duration<double>(timeout).count();
    // The job holds a copy of the answer, so the state stays alive even if the backend drops its
    // own. The time-out goes through Fail and queues like any other failure. A timeout of 15000 ms
    // reads as 15.000000 s in the message.
    state->timeoutJob = DelayedWorker::SharedTimeouts().Schedule(timeout, [answer, seconds] {
        answer.Fail(std::make_exception_ptr(std::runtime_error(
            "Server function " + answer.method() + " did not answer within " + std::to_string(seconds) + " s")));
    });
    return answer;
}

const std::string& ServerAnswer::method() const { return state_->method; }

bool ServerAnswer::answered() const { return state_->answered; }

void ServerAnswer::FailNow(std::exception_ptr error) const {
    if (state_->answered) return;
    Deliver(state_, [&error](State& s) {
        if (s.errorCallback) s.errorCallback(error);
    });
}

void ServerAnswer::Respond(nlohmann::json response) const {
    Engine::Services::Dispatcher().Post([state = state_, response = std::move(response)] {
        Deliver(state, [&response](State& s) {
            if (s.responseCallback) s.responseCallback(response);
        });
    });
}

void ServerAnswer::Fail(std::exception_ptr error) const {
    Engine::Services::Dispatcher().Post([state = state_, error = std::move(error)] {
        Deliver(state, [&error](State& s) {
            if (s.errorCallback) s.errorCallback(error);
        });
    });
}

void ServerAnswer::Deliver(const std::shared_ptr<State>& state, const std::function<void(State&)>& answer) {
    if (state->answered) {
        Log::Of<ServerAnswer>().Warning("Dropping a late answer of " + state->method);
        return;
    }
    // Set before the callback runs, so a callback that calls FailNow on the same answer returns at
    // once.
    state->answered = true;
    DelayedWorker::SharedTimeouts().Cancel(state->timeoutJob);
    // The callbacks go away after this answer, so whatever they hold is released with it.
    State taken;
    // Only the callbacks move out; the method stays in the shared state for the late-answer
    // warning.
    taken.responseCallback = std::move(state->responseCallback);
    taken.errorCallback = std::move(state->errorCallback);
    answer(taken);
}

}  // namespace Tavorin::Tessaro::Shared::Model::Database
