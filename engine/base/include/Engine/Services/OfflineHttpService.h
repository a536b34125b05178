#pragma once
// The default HTTP service: it opens no socket and answers every request with a network
// error at the next pump. The game runs offline with it, and tests see what was asked.
#include <map>
#include <memory>

#include "Engine/Services/HttpService.h"

namespace Engine {

class OfflineHttpService final : public IHttpService {
public:
    OfflineHttpService();
    ~OfflineHttpService() override;
    OfflineHttpService(const OfflineHttpService&) = delete;
    OfflineHttpService& operator=(const OfflineHttpService&) = delete;

    HttpRequestId Send(HttpRequest request, HttpCallback onDone) override;
    HttpRequestId SendStreaming(HttpRequest request, HttpChunkCallback onChunk, HttpCallback onDone) override;
    void Cancel(HttpRequestId id) override;
    void Pump() override;
    void CancelAll() override;
    std::size_t OpenRequests() const override { return open_.size(); }
    std::uint64_t RequestsSent() const override { return sent_; }

private:
    struct Open;
    void Answer(HttpRequestId id, HttpOutcome outcome);

    std::map<HttpRequestId, std::unique_ptr<Open>> open_;
    HttpRequestId nextId_ = 1;
    std::uint64_t sent_ = 0;
};

}  // namespace Engine
