#pragma once
// The cloud's callable functions as the game calls them: POST /<name> with {"data": ...} and
// "Authorization: Bearer <ID token>", answered {"result": ...}, or {"error": {"status",
// "message"}} with a status that is not 2xx. A token the identity fake does not vouch for gets
// 401 UNAUTHENTICATED. The three event functions answer from a script: by default a running
// level event ("Spring") and orb event from the fake's start, a claim that succeeds and a
// score submission that names the player's group; tests replace any answer.
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FakeIdentityToolkit.h"
#include "LoopbackServer.h"

namespace Tavorin::Tessaro::Tools::FakeServices {

struct FunctionCall {
    std::string name;
    nlohmann::json data;
    std::string uid;  // whose token came with it; empty when refused
};

class FakeCloudFunctions {
public:
    using Verifier = std::function<std::optional<IdentityClaims>(const std::string& idToken)>;
    // The function's answer to one call: the result, or an error status and message.
    struct Answer {
        nlohmann::json result;
        int status = 200;
        std::string errorStatus;  // "INTERNAL", "NOT_FOUND", ...
        std::string message;
    };
    using Script = std::function<Answer(const nlohmann::json& data, const IdentityClaims& caller)>;

    static constexpr const char* GROUP_ID = "orb-group-1";

    FakeCloudFunctions(const TestCertificates& certificates, Verifier verifier);

    LoopbackServer& Server() { return server_; }

    void SetScript(const std::string& name, Script script);
    // Shorthands: every call of `name` answers this result, or fails with this status.
    void SetResult(const std::string& name, nlohmann::json result);
    void SetError(const std::string& name, int status, std::string errorStatus, std::string message);

    std::vector<FunctionCall> Calls() const;
    int CallCount(const std::string& name) const;

    // The default answer of "getCurrentEvent" for `type` ("Level" or "Orb") at the fake's start.
    nlohmann::json DefaultEvent(const std::string& type) const;

private:
    void Serve(const std::string& name, const httplib::Request& request, httplib::Response& response);

    const Verifier verifier_;
    const long long startedAtMillis_;
    mutable std::mutex mutex_;
    std::map<std::string, Script> scripts_;
    std::vector<FunctionCall> calls_;
    // Last: it stops serving before the scripts its handler uses go away.
    LoopbackServer server_;
};

}  // namespace Tavorin::Tessaro::Tools::FakeServices
