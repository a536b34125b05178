/*
 * Builds Graph requests, sends them through the HTTP service and turns each answer into a
 * GraphResult. Call decodes a JSON object, while FetchPicture takes image bytes and follows one
 * redirect by hand. Failures of both go through FromFailure, so callers see one form for a cancel,
 * a transport error and a bad status. The response handlers hold the callback and not the
 * GraphApi, which may be gone when an answer arrives. The timeout is one setting shared by all
 * instances.
 */
#include "Game/Model/SocialNetworks/GraphApi.h"

#include <cctype>

#include "Engine/Core/JsonReader.h"
#include "Engine/Services/OnlineServices.h"

namespace Tavorin::Tessaro::Game::Model::SocialNetworks {
namespace {

using Shared::Model::SocialNetworks::SocialNetworkPicture;

// A function-local static is set up on first use, so the setting doesn't depend on the order in
// which other statics are initialized.
std::chrono::milliseconds& timeoutSetting() {
    static std::chrono::milliseconds timeout = GraphApi::DEFAULT_TIMEOUT;
    return timeout;
}

// What went wrong, as a log line may show it: the outcome or the status and the Graph's own
// message, short and with every registered secret masked.
std::string ErrorText(const Engine::HttpResponse& response) {
    if (response.outcome != Engine::HttpOutcome::Response)
        return std::string(Engine::HttpOutcomeName(response.outcome)) + (response.error.empty() ? "" : ": " + response.error);
    std::string text = "HTTP " + std::to_string(response.status);
    // The Graph's message is optional detail: a body that can't be parsed leaves just the status,
    // such as "HTTP 502".
    try {
        const auto body = Engine::ParseJson(response.body, "", {.maxBytes = 64 * 1024});
        if (body.contains("error") && body["error"].is_object() && body["error"].value("message", nlohmann::json()).is_string())
            text += ": " + Engine::ShortForMessage(body["error"]["message"].get<std::string>(), 120);
    } catch (const std::exception&) {
    }
    return Engine::Services::Secrets().Mask(text);
}

// A cancel leaves the error text empty, so a caller has to look at cancelled too before it takes
// an empty error for success.
GraphResult FromFailure(const Engine::HttpResponse& response) {
    GraphResult result;
    result.cancelled = response.outcome == Engine::HttpOutcome::Cancelled;
    result.error = result.cancelled ? "" : ErrorText(response);
    result.rawResult = Engine::Services::Secrets().Mask(response.body);
    return result;
}

bool IsRedirect(int status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

}  // namespace

// Trailing slashes go here because MakeRequest adds its own: "host//" becomes "host", and the
// joined address has a single slash before the version.
GraphApi::GraphApi(std::string graphUrl, std::string version) : graphUrl_(std::move(graphUrl)), version_(std::move(version)) {
    while (!graphUrl_.empty() && graphUrl_.back() == '/') graphUrl_.pop_back();
}

bool GraphApi::IsGraphId(std::string_view id) {
    if (id.empty() || id.size() > 128) return false;
    // The cast matters: isalnum is undefined for a negative char, which a byte of non-ASCII text
    // can be.
    for (const char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// Takes effect for requests built afterwards, since the value is copied into each request.
void GraphApi::SetTimeout(std::chrono::milliseconds timeout) { timeoutSetting() = timeout; }
std::chrono::milliseconds GraphApi::Timeout() { return timeoutSetting(); }

Engine::HttpRequest GraphApi::MakeRequest(std::string_view path, const std::string& method, const std::string& accessToken) const {
    // With version "v2.12", both "me" and "/me" end in "/v2.12/me".
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    Engine::HttpRequest request;
    request.method = method;
    request.url = graphUrl_ + "/" + version_ + "/" + std::string(path);
    request.timeout = Timeout();
    request.Header("Authorization", "Bearer " + accessToken, true);
    request.Header("Accept", "application/json");
    return request;
}

void GraphApi::Call(std::string_view path, const std::string& method, const std::string& accessToken, ResultCallback onResult) {
    Engine::Services::Http().Send(MakeRequest(path, method, accessToken), [onResult = std::move(onResult)](Engine::HttpResponse response) {
        if (!response.IsSuccess()) return onResult(FromFailure(response));
        GraphResult result;
        result.rawResult = Engine::Services::Secrets().Mask(response.body);
        try {
            auto body = Engine::ParseJson(response.body, "Graph answer");
            // Valid JSON such as a list is refused too, by the catch below, so resultDictionary
            // stays an object whatever arrives.
            if (!body.is_object()) throw Engine::JsonError("Graph answer: not a JSON object");
            result.resultDictionary = std::move(body);
        } catch (const Engine::JsonError& e) {
            result.error = e.what();
        }
        onResult(std::move(result));
    });
}

void GraphApi::FetchPicture(std::string_view path, const std::string& accessToken, ResultCallback onResult) {
    auto deliver = [onResult](Engine::HttpResponse response) {
        if (!response.IsSuccess()) return onResult(FromFailure(response));
        GraphResult result;
        // The size stands in for the image in rawResult and also words the error, as in "picture
        // of 0 bytes".
        result.rawResult = std::to_string(response.body.size()) + " bytes";
        if (response.body.empty() || response.body.size() > MAX_PICTURE_BYTES) {
            result.error = "picture of " + result.rawResult;
        } else {
            auto picture = std::make_shared<SocialNetworkPicture>();
            picture->bytes.assign(response.body.begin(), response.body.end());
            result.texture = std::move(picture);
        }
        onResult(std::move(result));
    };
    // A picture larger than the game shows stops as it arrives, not after the whole download.
    Engine::HttpRequest request = MakeRequest(path, "GET", accessToken);
    request.maxBodyBytes = MAX_PICTURE_BYTES;
    Engine::Services::Http().Send(
        std::move(request),
        [onResult, deliver = std::move(deliver)](Engine::HttpResponse response) mutable {
            // Anything but a redirect, failures included, is final and goes straight to deliver.
            if (response.outcome != Engine::HttpOutcome::Response || !IsRedirect(response.status)) return deliver(std::move(response));
            // The picture host gets a plain request: the user's token stays with the Graph.
            Engine::HttpRequest follow;
            follow.url = response.HeaderValue("Location");
            follow.timeout = Timeout();
            follow.maxBodyBytes = MAX_PICTURE_BYTES;
            // An empty Location fails this test as well. The callback is answered here because
            // deliver won't run on this path.
            if (follow.url.rfind("https://", 0) != 0) {
                GraphResult result;
                result.error = "picture redirect to an address that is not https";
                return onResult(std::move(result));
            }
            // The second answer goes to deliver directly, so a further redirect isn't followed.
            Engine::Services::Http().Send(std::move(follow), std::move(deliver));
        });
}

}  // namespace Tavorin::Tessaro::Game::Model::SocialNetworks
