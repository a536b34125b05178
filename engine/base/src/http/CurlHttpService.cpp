#include "Engine/Services/CurlHttpService.h"

#include <curl/curl.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "CurlHandles.h"
#include "HttpAnswer.h"

namespace Engine {

namespace {

void InitializeCurlOnce() {
    static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (result != CURLE_OK) throw std::runtime_error("libcurl could not be initialised");
}

}  // namespace

struct CurlHttpService::Multi {
    Detail::CurlMulti handle;
};

struct CurlHttpService::Transfer {
    HttpRequestId id = 0;
    Detail::HttpAnswerContext context;
    HttpRequest request;  // keeps the body alive while libcurl reads it
    Detail::CurlEasy easy;
    Detail::CurlList headerList;
    HttpCallback onDone;
    HttpChunkCallback onChunk;
    std::string received;  // the body, or the piece not yet handed to onChunk
    std::vector<std::pair<std::string, std::string>> headers;
    char errorText[CURL_ERROR_SIZE] = {};
    bool added = false;
};

namespace {

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& received = *static_cast<std::string*>(user);
    received.append(data, size * count);
    return size * count;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& headers = *static_cast<std::vector<std::pair<std::string, std::string>>*>(user);
    std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        headers.clear();  // a new response (after "100 Continue") starts its own headers
        return size * count;
    }
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return size * count;
    auto trim = [](std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
        while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.remove_suffix(1);
        return std::string(s);
    };
    headers.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
    return size * count;
}

}  // namespace

CurlHttpService::CurlHttpService(Options options) : options_(std::move(options)), multi_(std::make_unique<Multi>()) {
    InitializeCurlOnce();
    multi_->handle.reset(curl_multi_init());
    if (!multi_->handle) throw std::runtime_error("libcurl could not make a multi handle");
}

CurlHttpService::~CurlHttpService() { CancelAll(); }

std::size_t CurlHttpService::OpenRequests() const { return transfers_.size(); }

HttpRequestId CurlHttpService::Send(HttpRequest request, HttpCallback onDone) {
    return Start(std::move(request), nullptr, std::move(onDone));
}

HttpRequestId CurlHttpService::SendStreaming(HttpRequest request, HttpChunkCallback onChunk, HttpCallback onDone) {
    return Start(std::move(request), std::move(onChunk), std::move(onDone));
}

HttpRequestId CurlHttpService::Start(HttpRequest request, HttpChunkCallback onChunk, HttpCallback onDone) {
    const HttpRequestId id = nextId_++;
    ++sent_;
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->context = Detail::MakeAnswerContext(request);
    transfer->request = std::move(request);
    transfer->onDone = std::move(onDone);
    transfer->onChunk = std::move(onChunk);
    Transfer& t = *transfer;
    transfers_.emplace(id, std::move(transfer));

    // A request libcurl cannot even take is answered as a network error at the next pump.
    t.easy.reset(curl_easy_init());
    if (!t.easy) {
        std::snprintf(t.errorText, sizeof t.errorText, "libcurl could not make a transfer");
        return id;
    }
    CURL* easy = t.easy.get();
    const HttpRequest& r = t.request;
    bool ok = true;
    const auto set = [&](CURLoption option, auto value) { ok = ok && curl_easy_setopt(easy, option, value) == CURLE_OK; };
    set(CURLOPT_URL, r.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "https");
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.caBundle.empty()) set(CURLOPT_CAINFO, options_.caBundle.c_str());
    set(CURLOPT_FOLLOWLOCATION, 0L);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeout.count()));
    set(CURLOPT_ERRORBUFFER, t.errorText);
    set(CURLOPT_WRITEFUNCTION, &OnBody);
    set(CURLOPT_WRITEDATA, &t.received);
    set(CURLOPT_HEADERFUNCTION, &OnHeader);
    set(CURLOPT_HEADERDATA, &t.headers);
    set(CURLOPT_PRIVATE, &t);
    if (r.method == "GET") {
        set(CURLOPT_HTTPGET, 1L);
    } else if (r.method == "POST") {
        set(CURLOPT_POST, 1L);
    } else {
        set(CURLOPT_CUSTOMREQUEST, r.method.c_str());
    }
    if (r.method != "GET" && (r.method == "POST" || !r.body.empty())) {
        set(CURLOPT_POSTFIELDS, r.body.data());
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    }
    for (const auto& header : r.headers) ok = ok && Detail::Append(t.headerList, (header.name + ": " + header.value).c_str());
    // No "100 Continue" round trip before a body.
    ok = ok && Detail::Append(t.headerList, "Expect:");
    set(CURLOPT_HTTPHEADER, t.headerList.get());
    if (!ok) {
        std::snprintf(t.errorText, sizeof t.errorText, "the request could not be set up");
        return id;
    }
    if (curl_multi_add_handle(multi_->handle.get(), easy) != CURLM_OK) {
        std::snprintf(t.errorText, sizeof t.errorText, "the request could not be started");
        return id;
    }
    t.added = true;
    return id;
}

void CurlHttpService::Finish(HttpRequestId id, HttpResponse response) {
    const auto found = transfers_.find(id);
    if (found == transfers_.end()) return;
    std::unique_ptr<Transfer> transfer = std::move(found->second);
    transfers_.erase(found);
    if (transfer->added) curl_multi_remove_handle(multi_->handle.get(), transfer->easy.get());
    Detail::Answer(transfer->context, std::move(response), transfer->onDone);
}

void CurlHttpService::Cancel(HttpRequestId id) {
    HttpResponse response;
    response.outcome = HttpOutcome::Cancelled;
    response.error = "cancelled";
    Finish(id, std::move(response));
}

void CurlHttpService::Pump() {
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(multi_->handle.get(), &running);

    std::vector<std::pair<HttpRequestId, CURLcode>> done;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_->handle.get(), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        if (transfer) done.emplace_back(transfer->id, message->data.result);
    }
    // Transfers that never reached libcurl fail now, so they too are answered from the pump.
    for (const auto& [id, transfer] : transfers_)
        if (!transfer->added) done.emplace_back(id, CURLE_FAILED_INIT);

    // Pieces of streamed bodies first, in order; a callback may cancel or send requests.
    std::vector<HttpRequestId> streaming;
    for (const auto& [id, transfer] : transfers_)
        if (transfer->onChunk && !transfer->received.empty()) streaming.push_back(id);
    for (const auto id : streaming) {
        const auto found = transfers_.find(id);
        if (found == transfers_.end()) continue;
        const std::string piece = std::move(found->second->received);
        found->second->received.clear();
        const HttpChunkCallback onChunk = found->second->onChunk;
        onChunk(piece);
    }

    for (const auto& [id, code] : done) {
        const auto found = transfers_.find(id);
        if (found == transfers_.end()) continue;
        Transfer& t = *found->second;
        HttpResponse response;
        if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(t.easy.get(), CURLINFO_RESPONSE_CODE, &status);
            response.outcome = HttpOutcome::Response;
            response.status = static_cast<int>(status);
            response.headers = std::move(t.headers);
            if (!t.onChunk) response.body = std::move(t.received);
        } else {
            response.outcome = code == CURLE_OPERATION_TIMEDOUT ? HttpOutcome::TimedOut : HttpOutcome::NetworkError;
            response.error = t.errorText[0] != '\0' ? std::string(t.errorText) : std::string(curl_easy_strerror(code));
        }
        Finish(id, std::move(response));
    }
}

void CurlHttpService::CancelAll() {
    while (!transfers_.empty()) Cancel(transfers_.begin()->first);
}

}  // namespace Engine
