#pragma once
// The cloud's callable functions over the HTTP seam: POST "<functions>/<name>" with
// {"data": parameters} and the signed-in user's ID token as "Authorization: Bearer" (marked
// secret). {"result": ...} is the answer; {"error": ...}, any other status or a network error
// fails the call. A 401 gets a fresh token and one more try. Answers go through the call's
// ServerAnswer, which delivers exactly one of them on the main thread.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "Shared/Model/Database/ServerAnswer.h"
#include "Shared/Model/Database/ServerFunctions.h"

namespace Tavorin::Tessaro::Game::Model::Database {

class IdentityClient;

class CloudFunctions final : public Shared::Model::Database::ServerFunctions {
public:
    CloudFunctions(std::string functionsUrl, IdentityClient& identity);

    void Call(const std::string& method, const nlohmann::json& parameters,
              const Shared::Model::Database::ServerAnswer& answer) override;

    // Function names become part of the address: letters, digits and "_" only.
    static bool IsFunctionName(const std::string& name);

private:
    void Send(const std::string& method, const nlohmann::json& parameters, const Shared::Model::Database::ServerAnswer& answer,
              bool retried);

    std::string functionsUrl_;
    IdentityClient& identity_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Tavorin::Tessaro::Game::Model::Database
