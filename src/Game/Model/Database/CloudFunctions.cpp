/*
 * Carries a named function call to the cloud and turns its outcome into one Respond or Fail on the
 * caller's ServerAnswer. Call checks the name, then Send asks for an ID token, posts the request
 * and reads the answer, each step running in the callback of the one before. As the object may be
 * gone by then, the callbacks test alive_ before they use its members.
 */
#include "Game/Model/Database/CloudFunctions.h"

#include <cctype>
#include <stdexcept>

#include "Engine/Core/JsonReader.h"
#include "Engine/Services/HttpRequest.h"
#include "Engine/Services/OnlineServices.h"
#include "Game/Model/Database/IdentityClient.h"

namespace Tavorin::Tessaro::Game::Model::Database {
namespace {

using Shared::Model::Database::ServerAnswer;
using Shared::Model::Database::ServerFunctions;

// Every failure in this code is built here, so registered secrets are masked before the text
// reaches a caller or a log.
std::exception_ptr Failure(const std::string& text) {
    return std::make_exception_ptr(std::runtime_error(Engine::Services::Secrets().Mask(text)));
}

// "HTTP 500: INTERNAL: message" from a function's error answer.
std::string ErrorText(const Engine::HttpResponse& response, const nlohmann::json& body) {
    // Parts that are absent or not texts are left out, so a body that could not be parsed still
    // gives "HTTP 502". The server's own words are shortened to keep the message readable.
    std::string text = "HTTP " + std::to_string(response.status);
    if (body.is_object() && body.contains("error") && body["error"].is_object()) {
        const auto& error = body["error"];
        if (error.contains("status") && error["status"].is_string()) text += ": " + Engine::ShortForMessage(error["status"].get<std::string>(), 40);
        if (error.contains("message") && error["message"].is_string())
            text += ": " + Engine::ShortForMessage(error["message"].get<std::string>(), 120);
    }
    return text;
}

}  // namespace

CloudFunctions::CloudFunctions(std::string functionsUrl, IdentityClient& identity)
    : functionsUrl_(std::move(functionsUrl)), identity_(identity) {}

bool CloudFunctions::IsFunctionName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (const char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

void CloudFunctions::Call(const std::string& method, const nlohmann::json& parameters, const ServerAnswer& answer) {
    if (!IsFunctionName(method)) return answer.Fail(Failure("Not a function name: " + Engine::ShortForMessage(method)));
    Send(method, parameters, answer, false);
}

void CloudFunctions::Send(const std::string& method, const nlohmann::json& parameters, const ServerAnswer& answer, bool retried) {
    // A weak pointer, because a shared copy would keep the count up and hide that the object was
    // destroyed. It expires together with alive_.
    const std::weak_ptr<int> alive = alive_;
    // The first argument is false on the first try and true on the repeat, which needs a fresh
    // token. The values are captured by copy, since the caller's references may be gone when the
    // callback runs.
    identity_.GetIdToken(retried, [this, alive, method, parameters, answer, retried](const IdentityClient::Result& token,
                                                                                      const std::string& idToken) {
        if (!alive.lock()) return answer.Fail(Failure(method + ": the cloud functions went away"));
        if (!token.completed()) return answer.Fail(Failure(method + ": no ID token: " + token.error));
        Engine::HttpRequest request;
        request.method = "POST";
        request.url = functionsUrl_ + "/" + method;
        request.timeout = ServerFunctions::callTimeout();
        request.Header("Authorization", "Bearer " + idToken, true);
        request.Header("Content-Type", "application/json");
        request.body = nlohmann::json{{"data", parameters}}.dump();
        Engine::Services::Http().Send(std::move(request), [this, alive, method, parameters, answer, retried](Engine::HttpResponse response) {
            // Without a response there is no status or body to read, so this comes before both.
            if (response.outcome != Engine::HttpOutcome::Response)
                return answer.Fail(Failure(method + ": " + Engine::HttpOutcomeName(response.outcome) +
                                           (response.error.empty() ? "" : ": " + response.error)));
            // The repeat passes true, so a second 401 falls through and fails like any other
            // status; without the flag a refused token would be retried endlessly. If the object
            // is gone, the first 401 fails as well.
            if (response.status == 401 && !retried && alive.lock()) return Send(method, parameters, answer, true);
            nlohmann::json body;
            try {
                // At most 1 MiB is accepted. A body that does not parse becomes null instead of
                // ending the call here, so that an error status is still reported as such.
                body = Engine::ParseJson(response.body, "", {.maxBytes = 1024 * 1024});
            } catch (const std::exception&) {
                body = nullptr;
            }
            if (!response.IsSuccess()) return answer.Fail(Failure(method + " failed: " + ErrorText(response, body)));
            // Only the key has to be there: {"result": null} is a valid answer and is delivered as
            // null.
            if (!body.is_object() || !body.contains("result"))
                return answer.Fail(Failure(method + ": the answer holds no result"));
            answer.Respond(body["result"]);
        });
    });
}

}  // namespace Tavorin::Tessaro::Game::Model::Database
