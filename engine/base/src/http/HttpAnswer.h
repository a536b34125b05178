#pragma once
// What both HTTP services do when a request is answered: one info line, then the callback.
#include <chrono>

#include "Engine/Services/HttpService.h"

namespace Engine::Detail {

struct HttpAnswerContext {
    std::string method;
    std::string host;
    std::string path;
    std::chrono::steady_clock::time_point startedAt;
};

HttpAnswerContext MakeAnswerContext(const HttpRequest& request);
// "HTTP POST example.org /gelf 202 35 ms", secrets masked; then calls `onDone` once.
void Answer(const HttpAnswerContext& context, HttpResponse response, const HttpCallback& onDone);

}  // namespace Engine::Detail
