/*
 * Turns the end of a request into one log line and a guarded callback, and passes on body pieces
 * under the same guard. The context is made first: that registers the request's secrets with the
 * shared registry and starts the clock, and the other two functions rely on both. Log lines and
 * error texts go through that registry's mask.
 */
#include "HttpAnswer.h"

#include <exception>
#include <string>

#include "Engine/Services/OnlineServices.h"
#include "Engine/Services/Services.h"

namespace Engine::Detail {

HttpAnswerContext MakeAnswerContext(const HttpRequest& request) {
    // Mask hides only what is registered already, so this has to come before the first log line
    // about the request.
    for (const auto& secret : request.secrets) Services::Secrets().Register(secret);
    return {request.method, request.Host(), request.Path(), std::chrono::steady_clock::now()};
}

void Answer(const HttpAnswerContext& context, HttpResponse response, const HttpCallback& onDone) {
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - context.startedAt);
    // A real response logs its number, such as 202; other outcomes log their name, such as "timed
    // out".
    const std::string status = response.outcome == HttpOutcome::Response ? std::to_string(response.status)
                                                                         : HttpOutcomeName(response.outcome);
    auto& secrets = Services::Secrets();
    Services::Log().Info(secrets.Mask("HTTP " + context.method + " " + context.host + " " + context.path + " " + status + " " +
                                      std::to_string(elapsed.count()) + " ms"));
    // Masked before the move, so the callback gets the masked text too.
    response.error = secrets.Mask(response.error);
    if (!onDone) return;
    try {
        onDone(std::move(response));
    } catch (const std::exception& error) {
        Services::Log().Error(secrets.Mask("HTTP " + context.method + " " + context.host + " " + context.path +
                                           ": the answer could not be handled: " + error.what()));
    } catch (...) {
        Services::Log().Error(secrets.Mask("HTTP " + context.method + " " + context.host + " " + context.path +
                                           ": the answer could not be handled"));
    }
}

bool HandPiece(const HttpAnswerContext& context, std::string_view piece, const HttpChunkCallback& onChunk, std::string& failure) {
    // Without a callback the piece counts as handled, and `failure` stays as it was.
    if (!onChunk) return true;
    try {
        onChunk(piece);
        return true;
    } catch (const std::exception& error) {
        failure = std::string("a piece of the answer could not be handled: ") + error.what();
    } catch (...) {
        failure = "a piece of the answer could not be handled";
    }
    auto& secrets = Services::Secrets();
    failure = secrets.Mask(failure);
    Services::Log().Error(secrets.Mask("HTTP " + context.method + " " + context.host + " " + context.path + ": ") + failure);
    return false;
}

}  // namespace Engine::Detail
