#include "Engine/Services/CurlHttpService.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "CurlHandles.h"
#include "CurlLibrary.h"
#include "Engine/Services/Services.h"
#include "HttpAnswer.h"

namespace Engine {

namespace {

void InitializeCurlOnce(const Detail::CurlLibrary& curl) {
    static const CURLcode result = curl.globalInit(CURL_GLOBAL_DEFAULT);
    if (result != CURLE_OK) throw std::runtime_error("libcurl could not be initialised");
}

}  // namespace

// Owned by the worker thread once handed over; the main thread only builds it.
struct CurlHttpService::Transfer {
    HttpRequestId id = 0;
    HttpRequest request;  // keeps the body alive while libcurl reads it
    Detail::CurlEasy easy;
    Detail::CurlList headerList;
    bool streaming = false;
    Worker* worker = nullptr;  // set when handed over, for the stream's bytes still waiting
    std::string received;  // the body, or the piece not yet handed over
    bool tooLarge = false;  // the body went past request.maxBodyBytes
    bool paused = false;    // a stream whose caller has not yet taken what waits
    std::vector<std::pair<std::string, std::string>> headers;
    char errorText[CURL_ERROR_SIZE] = {};
    bool setUp = false;  // false: libcurl could not take it; it fails at once

    void SetUp(const Detail::CurlLibrary& curl, const std::filesystem::path& caBundle);
};

struct CurlHttpService::Open {
    Detail::HttpAnswerContext context;
    HttpCallback onDone;
    HttpChunkCallback onChunk;
};

// The worker thread and what it shares with the main thread: requests to start and cancel
// one way, pieces and answers the other, each in the order they happened.
struct CurlHttpService::Worker {
    struct Finished {
        HttpRequestId id = 0;
        bool piece = false;  // a piece of a streamed body, else the answer
        std::string text;
        HttpResponse response;
    };

    explicit Worker(const Detail::CurlLibrary& library) : curl(library), multi(curl.multiInit(), {&curl}) {
        if (!multi) throw std::runtime_error("libcurl could not make a multi handle");
        thread = std::thread([this] { Run(); });
    }
    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        curl.multiWakeup(multi.get());
        thread.join();
        for (auto& [id, transfer] : running) curl.multiRemoveHandle(multi.get(), transfer->easy.get());
    }

    void Hand(std::unique_ptr<Transfer> transfer) {
        {
            std::lock_guard lock(mutex);
            toStart.push_back(std::move(transfer));
        }
        curl.multiWakeup(multi.get());
    }
    void Drop(HttpRequestId id) {
        {
            std::lock_guard lock(mutex);
            toCancel.push_back(id);
        }
        curl.multiWakeup(multi.get());
    }
    // Answers in order and streamed pieces up to `pieceBudget` bytes; what follows a piece (or
    // the part of one) left behind waits with it, so each request's order holds.
    std::vector<Finished> TakeFinished(std::size_t pieceBudget) {
        std::vector<Finished> taken;
        bool tookPieces = false;
        {
            std::lock_guard lock(mutex);
            std::vector<Finished> kept;
            std::set<HttpRequestId> held;
            std::size_t used = 0;
            for (auto& item : finished) {
                if (held.contains(item.id) || (item.piece && used >= pieceBudget)) {
                    held.insert(item.id);
                    kept.push_back(std::move(item));
                    continue;
                }
                if (!item.piece) {
                    taken.push_back(std::move(item));
                    continue;
                }
                // A piece larger than what is left of the slice goes in part; the rest leads next time.
                const std::size_t size = std::min(item.text.size(), pieceBudget - used);
                Finished part;
                part.id = item.id;
                part.piece = true;
                part.text = item.text.substr(0, size);
                item.text.erase(0, size);
                used += size;
                tookPieces = true;
                if (auto found = waiting.find(item.id); found != waiting.end() && (found->second -= size) == 0) waiting.erase(found);
                taken.push_back(std::move(part));
                if (!item.text.empty()) {
                    held.insert(item.id);
                    kept.push_back(std::move(item));
                }
            }
            finished = std::move(kept);
        }
        // A stream paused for want of room may go on.
        if (tookPieces) curl.multiWakeup(multi.get());
        return taken;
    }
    // Bytes of a stream handed over and not yet taken by the main thread.
    std::size_t Waiting(HttpRequestId id) {
        std::lock_guard lock(mutex);
        const auto found = waiting.find(id);
        return found == waiting.end() ? 0 : found->second;
    }

    void Run();
    void ResumeStreamsWithRoom();
    void TakeRequests();
    void CollectFinished(std::vector<Finished>& out);

    const Detail::CurlLibrary& curl;
    Detail::CurlMulti multi;
    // Worker thread only.
    std::map<HttpRequestId, std::unique_ptr<Transfer>> running;

    std::mutex mutex;
    std::vector<std::unique_ptr<Transfer>> toStart;
    std::vector<HttpRequestId> toCancel;
    std::vector<Finished> finished;
    std::map<HttpRequestId, std::size_t> waiting;  // streamed bytes in `finished`, by request
    bool stopping = false;
    std::thread thread;
};

void CurlHttpService::Worker::Run() {
    for (;;) {
        {
            std::lock_guard lock(mutex);
            if (stopping) return;
        }
        TakeRequests();
        ResumeStreamsWithRoom();
        int active = 0;
        curl.multiPerform(multi.get(), &active);
        std::vector<Finished> out;
        CollectFinished(out);
        if (!out.empty()) {
            std::lock_guard lock(mutex);
            for (auto& item : out) {
                if (item.piece) waiting[item.id] += item.text.size();
                finished.push_back(std::move(item));
            }
        }
        // Sleeps until a socket is ready, libcurl's own time-out is due, or new work arrives.
        curl.multiPoll(multi.get(), nullptr, 0, 1000, nullptr);
    }
}

void CurlHttpService::Worker::ResumeStreamsWithRoom() {
    for (auto& [id, transfer] : running) {
        if (!transfer->paused || transfer->received.size() + Waiting(id) >= transfer->request.maxBodyBytes) continue;
        transfer->paused = false;
        // libcurl hands the piece it held back to OnBody from inside this call.
        curl.easyPause(transfer->easy.get(), CURLPAUSE_CONT);
    }
}

void CurlHttpService::Worker::TakeRequests() {
    std::vector<std::unique_ptr<Transfer>> starting;
    std::vector<HttpRequestId> cancelling;
    {
        std::lock_guard lock(mutex);
        starting = std::exchange(toStart, {});
        cancelling = std::exchange(toCancel, {});
    }
    std::vector<Finished> failed;
    for (auto& transfer : starting) {
        if (transfer->setUp && curl.multiAddHandle(multi.get(), transfer->easy.get()) == CURLM_OK) {
            running.emplace(transfer->id, std::move(transfer));
            continue;
        }
        if (transfer->errorText[0] == '\0')
            std::snprintf(transfer->errorText, sizeof transfer->errorText, "the request could not be started");
        Finished answer;
        answer.id = transfer->id;
        answer.response.outcome = HttpOutcome::NetworkError;
        answer.response.error = transfer->errorText;
        failed.push_back(std::move(answer));
    }
    for (const auto id : cancelling) {
        const auto found = running.find(id);
        if (found == running.end()) continue;
        curl.multiRemoveHandle(multi.get(), found->second->easy.get());
        running.erase(found);
    }
    if (!failed.empty()) {
        std::lock_guard lock(mutex);
        for (auto& item : failed) finished.push_back(std::move(item));
    }
}

void CurlHttpService::Worker::CollectFinished(std::vector<Finished>& out) {
    // Pieces of streamed bodies first, so each goes before its transfer's answer.
    for (auto& [id, transfer] : running) {
        if (!transfer->streaming || transfer->received.empty()) continue;
        Finished piece;
        piece.id = id;
        piece.piece = true;
        piece.text = std::exchange(transfer->received, {});
        out.push_back(std::move(piece));
    }
    int left = 0;
    while (CURLMsg* message = curl.multiInfoRead(multi.get(), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl.easyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        if (!transfer) continue;
        const CURLcode code = message->data.result;
        Finished answer;
        answer.id = transfer->id;
        HttpResponse& response = answer.response;
        if (transfer->tooLarge) {
            response.outcome = HttpOutcome::NetworkError;
            response.error = "the answer's body is larger than the " + std::to_string(transfer->request.maxBodyBytes) +
                             " bytes it may hold";
        } else if (code == CURLE_OK) {
            long status = 0;
            curl.easyGetinfo(transfer->easy.get(), CURLINFO_RESPONSE_CODE, &status);
            response.outcome = HttpOutcome::Response;
            response.status = static_cast<int>(status);
            response.headers = std::move(transfer->headers);
            if (!transfer->streaming) response.body = std::move(transfer->received);
        } else {
            response.outcome = code == CURLE_OPERATION_TIMEDOUT ? HttpOutcome::TimedOut : HttpOutcome::NetworkError;
            response.error = transfer->errorText[0] != '\0' ? std::string(transfer->errorText) : std::string(curl.easyStrerror(code));
        }
        out.push_back(std::move(answer));
        const HttpRequestId id = transfer->id;
        curl.multiRemoveHandle(multi.get(), transfer->easy.get());
        running.erase(id);
    }
}

std::size_t CurlHttpService::OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    const std::size_t limit = transfer.request.maxBodyBytes;
    if (!transfer.streaming) {
        if (transfer.received.size() + length > limit) {
            transfer.tooLarge = true;
            return 0;  // libcurl ends the transfer with a write error
        }
        transfer.received.append(data, length);
        return length;
    }
    // A stream waits while its caller has a full share to take; libcurl keeps this piece. A
    // piece larger than the whole share goes alone, when nothing else waits.
    const std::size_t held = transfer.received.size() + transfer.worker->Waiting(transfer.id);
    if (held > 0 && held + length > limit) {
        transfer.paused = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    transfer.received.append(data, length);
    return length;
}

namespace {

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

void CurlHttpService::Transfer::SetUp(const Detail::CurlLibrary& curl, const std::filesystem::path& caBundle) {
    easy = Detail::CurlEasy(curl.easyInit(), {&curl});
    if (!easy) {
        std::snprintf(errorText, sizeof errorText, "libcurl could not make a transfer");
        return;
    }
    CURL* handle = easy.get();
    const HttpRequest& r = request;
    bool ok = true;
    const auto set = [&](CURLoption option, auto value) { ok = ok && curl.easySetopt(handle, option, value) == CURLE_OK; };
    set(CURLOPT_URL, r.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "https");
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caBundle.empty()) set(CURLOPT_CAINFO, caBundle.c_str());
    set(CURLOPT_FOLLOWLOCATION, 0L);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeout.count()));
    set(CURLOPT_ERRORBUFFER, errorText);
    set(CURLOPT_WRITEFUNCTION, &CurlHttpService::OnBody);
    set(CURLOPT_WRITEDATA, this);
    set(CURLOPT_HEADERFUNCTION, &OnHeader);
    set(CURLOPT_HEADERDATA, &headers);
    set(CURLOPT_PRIVATE, this);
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
    for (const auto& header : r.headers) ok = ok && Detail::Append(curl, headerList, (header.name + ": " + header.value).c_str());
    // No "100 Continue" round trip before a body.
    ok = ok && Detail::Append(curl, headerList, "Expect:");
    set(CURLOPT_HTTPHEADER, headerList.get());
    if (!ok) {
        std::snprintf(errorText, sizeof errorText, "the request could not be set up");
        return;
    }
    setUp = true;
}

CurlHttpService::CurlHttpService(Options options) : CurlHttpService(std::move(options), TESSARO_CURL_LIBRARY) {}

CurlHttpService::CurlHttpService(Options options, const std::string& library)
    : options_(std::move(options)), curl_(&Detail::CurlLibrary::Open(library)) {
    if (!curl_->Loaded()) {
        // Said once here; every request then fails with the same reason, as a failed network call would.
        Services::Log().Error(curl_->Error() + "; the online services stay offline");
        return;
    }
    InitializeCurlOnce(*curl_);
    worker_ = std::make_unique<Worker>(*curl_);
}

CurlHttpService::~CurlHttpService() {
    CancelAll();
    worker_.reset();
}

std::size_t CurlHttpService::OpenRequests() const { return open_.size(); }

HttpRequestId CurlHttpService::Send(HttpRequest request, HttpCallback onDone) {
    return Start(std::move(request), nullptr, std::move(onDone));
}

HttpRequestId CurlHttpService::SendStreaming(HttpRequest request, HttpChunkCallback onChunk, HttpCallback onDone) {
    return Start(std::move(request), std::move(onChunk), std::move(onDone));
}

HttpRequestId CurlHttpService::Start(HttpRequest request, HttpChunkCallback onChunk, HttpCallback onDone) {
    const HttpRequestId id = nextId_++;
    ++sent_;
    auto open = std::make_unique<Open>();
    open->context = Detail::MakeAnswerContext(request);
    open->onDone = std::move(onDone);
    open->onChunk = std::move(onChunk);
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->streaming = static_cast<bool>(open->onChunk);
    transfer->request = std::move(request);
    open_.emplace(id, std::move(open));
    // Without libcurl the request waits for the next pump, which answers it with the reason.
    if (!worker_) return id;
    // A request libcurl cannot even take is answered as a network error at a later pump.
    transfer->SetUp(*curl_, options_.caBundle);
    transfer->worker = worker_.get();
    worker_->Hand(std::move(transfer));
    return id;
}

void CurlHttpService::Cancel(HttpRequestId id) {
    const auto found = open_.find(id);
    if (found == open_.end()) return;
    std::unique_ptr<Open> open = std::move(found->second);
    open_.erase(found);
    if (worker_) worker_->Drop(id);
    HttpResponse response;
    response.outcome = HttpOutcome::Cancelled;
    response.error = "cancelled";
    Detail::Answer(open->context, std::move(response), open->onDone);
}

void CurlHttpService::Pump() {
    if (open_.empty()) return;
    if (!worker_) {
        AnswerWithoutLibrary();
        return;
    }
    // A callback may cancel or send requests; what belongs to a request answered meanwhile is dropped.
    for (auto& item : worker_->TakeFinished(PIECE_BYTES_PER_PUMP)) {
        const auto found = open_.find(item.id);
        if (found == open_.end()) continue;
        if (item.piece) {
            const HttpChunkCallback onChunk = found->second->onChunk;
            const Detail::HttpAnswerContext context = found->second->context;
            std::string failure;
            if (Detail::HandPiece(context, item.text, onChunk, failure)) continue;
            // The caller could not take its stream: it ends here with one error answer.
            const auto still = open_.find(item.id);
            if (still == open_.end()) continue;
            std::unique_ptr<Open> open = std::move(still->second);
            open_.erase(still);
            worker_->Drop(item.id);
            HttpResponse response;
            response.outcome = HttpOutcome::NetworkError;
            response.error = failure;
            Detail::Answer(open->context, std::move(response), open->onDone);
            continue;
        }
        std::unique_ptr<Open> open = std::move(found->second);
        open_.erase(found);
        Detail::Answer(open->context, std::move(item.response), open->onDone);
    }
}

void CurlHttpService::AnswerWithoutLibrary() {
    // Requests sent from these answers wait for the next pump, as they would on the network.
    std::vector<HttpRequestId> due;
    for (const auto& [id, open] : open_) due.push_back(id);
    for (const auto id : due) {
        const auto found = open_.find(id);
        if (found == open_.end()) continue;
        std::unique_ptr<Open> open = std::move(found->second);
        open_.erase(found);
        HttpResponse response;
        response.outcome = HttpOutcome::NetworkError;
        response.error = curl_->Error();
        Detail::Answer(open->context, std::move(response), open->onDone);
    }
}

void CurlHttpService::CancelAll() {
    while (!open_.empty()) Cancel(open_.begin()->first);
}

}  // namespace Engine
