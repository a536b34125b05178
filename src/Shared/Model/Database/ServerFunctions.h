#pragma once
// Where the sync database sends server-function calls: the cloud backend once it is there,
// the fake event server on the desktop and in tests, or nothing (then every call fails on the
// next frame). Also the process-wide time-out after which an unanswered call fails.
#include <chrono>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "Shared/Model/Database/ServerAnswer.h"

namespace Tavorin::Tessaro::Shared::Model::Database {

class ServerFunctions {
public:
    static constexpr std::chrono::milliseconds DEFAULT_CALL_TIMEOUT{15000};

    virtual ~ServerFunctions() = default;

    // Runs the server function `method`; may answer from any thread, late or more than once:
    // the answer object keeps only the first answer.
    virtual void Call(const std::string& method, const nlohmann::json& parameters, const ServerAnswer& answer) = 0;

    // Returns the previous ones so that they can be put back.
    static std::shared_ptr<ServerFunctions> Install(std::shared_ptr<ServerFunctions> functions);
    static std::shared_ptr<ServerFunctions> installed();

    static std::chrono::milliseconds callTimeout();
    static void SetCallTimeout(std::chrono::milliseconds timeout);
};

}  // namespace Tavorin::Tessaro::Shared::Model::Database
