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
// "HTTP POST example.org /gelf 202 35 ms", secrets masked; then calls `onDone` once. An
// exception from `onDone` stays here: it is logged with the request, never thrown into the
// frame loop that pumps the service.
void Answer(const HttpAnswerContext& context, HttpResponse response, const HttpCallback& onDone);
// Hands a piece of a streamed body to `onChunk`; false, with the failure logged and put in
// `failure`, when the callback threw (the caller then ends the request with that error).
bool HandPiece(const HttpAnswerContext& context, std::string_view piece, const HttpChunkCallback& onChunk, std::string& failure);

}  // namespace Engine::Detail
