#pragma once
// The real HTTP service: libcurl's multi interface on a worker thread of its own, so that
// connecting, TLS and reading never take time from a frame; Pump hands what the worker
// finished (pieces of streamed bodies, then answers) to the callbacks on the main thread.
// TLS peer and host checks are always on, only https is spoken, redirects are not
// followed; the CA bundle is the system's or the file given.
// libcurl is opened when the first service is made. Without it the service still answers
// each request once, at the next pump, with a network error that says why.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "Engine/Services/HttpService.h"

namespace Engine {

namespace Detail {
class CurlLibrary;
}

class CurlHttpService final : public IHttpService {
public:
    struct Options {
        std::filesystem::path caBundle;  // empty: the system's certificate store
    };

    explicit CurlHttpService(Options options = {});  // the libcurl the game was built against
    // Opens the shared library named `library` in its place.
    CurlHttpService(Options options, const std::string& library);
    ~CurlHttpService() override;  // cancels what is still open
    CurlHttpService(const CurlHttpService&) = delete;
    CurlHttpService& operator=(const CurlHttpService&) = delete;

    HttpRequestId Send(HttpRequest request, HttpCallback onDone) override;
    HttpRequestId SendStreaming(HttpRequest request, HttpChunkCallback onChunk, HttpCallback onDone) override;
    void Cancel(HttpRequestId id) override;
    void Pump() override;
    void CancelAll() override;
    std::size_t OpenRequests() const override;
    std::uint64_t RequestsSent() const override { return sent_; }

private:
    struct Transfer;
    struct Worker;
    // What the main thread keeps of an open request: its callbacks and its log line's context.
    struct Open;
    HttpRequestId Start(HttpRequest request, HttpChunkCallback onChunk, HttpCallback onDone);
    // Answers every open request with the reason libcurl could not be loaded.
    void AnswerWithoutLibrary();
    // libcurl's write callback: keeps the body within the request's limit.
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user);

    Options options_;
    const Detail::CurlLibrary* curl_;
    std::unique_ptr<Worker> worker_;  // none when libcurl could not be loaded
    std::map<HttpRequestId, std::unique_ptr<Open>> open_;
    HttpRequestId nextId_ = 1;
    std::uint64_t sent_ = 0;
};

}  // namespace Engine
