#include "HttpAnswer.h"

#include <string>

#include "Engine/Services/OnlineServices.h"
#include "Engine/Services/Services.h"

namespace Engine::Detail {

HttpAnswerContext MakeAnswerContext(const HttpRequest& request) {
    for (const auto& secret : request.secrets) Services::Secrets().Register(secret);
    return {request.method, request.Host(), request.Path(), std::chrono::steady_clock::now()};
}

void Answer(const HttpAnswerContext& context, HttpResponse response, const HttpCallback& onDone) {
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - context.startedAt);
    const std::string status = response.outcome == HttpOutcome::Response ? std::to_string(response.status)
                                                                         : HttpOutcomeName(response.outcome);
    auto& secrets = Services::Secrets();
    Services::Log().Info(secrets.Mask("HTTP " + context.method + " " + context.host + " " + context.path + " " + status + " " +
                                      std::to_string(elapsed.count()) + " ms"));
    response.error = secrets.Mask(response.error);
    if (onDone) onDone(std::move(response));
}

}  // namespace Engine::Detail
