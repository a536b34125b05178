#pragma once
// Server functions that only record their calls; the test answers them by hand.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Services/Services.h"
#include "Shared/Model/Database/ServerFunctions.h"

namespace Tavorin::Tessaro::Shared::Model::Events {

class ScriptedServerFunctions final : public Database::ServerFunctions {
public:
    struct Received {
        std::string method;
        nlohmann::json parameters;
        Database::ServerAnswer answer;
    };

    std::vector<Received> calls;

    void Call(const std::string& method, const nlohmann::json& parameters,
              const Database::ServerAnswer& answer) override {
        calls.push_back({method, parameters, answer});
    }

    // The event types of the "getCurrentEvent" calls, in order.
    std::vector<std::string> queriedTypes() const {
        std::vector<std::string> types;
        for (const auto& call : calls)
            if (call.method == "getCurrentEvent") types.push_back(call.parameters.at("eventType").get<std::string>());
        return types;
    }

    static std::shared_ptr<ScriptedServerFunctions> Install() {
        auto functions = std::make_shared<ScriptedServerFunctions>();
        Database::ServerFunctions::Install(functions);
        return functions;
    }
};

// Runs the main thread's queue until `done` holds, for answers that come from other threads.
inline bool DrainUntil(const std::function<bool()>& done,
                       std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (true) {
        Engine::Services::Dispatcher().RunPending();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace Tavorin::Tessaro::Shared::Model::Events
