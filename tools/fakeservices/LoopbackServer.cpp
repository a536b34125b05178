/*
 * Runs an HTTPS server on a background thread whose answers can be switched while it runs. Routes
 * and the worker count are set first, then Start binds the port and begins serving. Each routed
 * request passes through Serve on an httplib worker thread, which records it, copies the current
 * behaviour and then answers. The mutex guards the recorded requests, the behaviour settings and
 * the stopping flag, while one condition variable wakes both WaitForRequests and answers that are
 * staying silent.
 */
#include "LoopbackServer.h"

#include <stdexcept>

namespace Tavorin::Tessaro::Tools::FakeServices {

std::string RecordedRequest::Header(const std::string& name) const {
    const auto found = headers.find(name);  // httplib compares header names without case
    return found == headers.end() ? std::string() : found->second;
}

LoopbackServer::LoopbackServer(const TestCertificates& certificates)
    : server_(certificates.ServerCertificate(), certificates.ServerKey()) {
    if (!server_.is_valid()) throw std::runtime_error("The loopback server could not set up TLS");
    // One request per connection, so stopping never waits for an idle client to leave.
    server_.set_keep_alive_max_count(1);
}

LoopbackServer::~LoopbackServer() {
    {
        // Setting the flag under the lock means a silent answer either sees it before it waits or
        // is already waiting when the notification comes.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // stop() does nothing before the serving loop runs, which would then never end.
    if (thread_.joinable())
        for (int i = 0; i < 5000 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server_.stop();
    // The thread uses server_, so it must have ended before the members are destroyed.
    if (thread_.joinable()) thread_.join();
}

void LoopbackServer::Route(const std::string& method, const std::string& pattern, Handler handler) {
    // The lambda keeps its own handler but points back to this object, so the server must stay at
    // one address while routes exist.
    auto serve = [this, handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
        Serve(request, response, handler);
    };
    if (method == "GET") {
        server_.Get(pattern, serve);
    } else if (method == "POST") {
        server_.Post(pattern, serve);
    } else if (method == "PUT") {
        server_.Put(pattern, serve);
    } else if (method == "PATCH") {
        server_.Patch(pattern, serve);
    } else if (method == "DELETE") {
        server_.Delete(pattern, serve);
    } else {
        throw std::invalid_argument("LoopbackServer: no route for method " + method);
    }
}

void LoopbackServer::SetWorkerThreads(std::size_t count) {
    // httplib takes ownership of the pool and asks for it when listening begins, so a later change
    // has no effect on a running server.
    server_.new_task_queue = [count] { return new httplib::ThreadPool(count); };
}

void LoopbackServer::Start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("The loopback server could not bind 127.0.0.1");
    // Connections that arrive before the loop runs wait in the listen backlog.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
}

// Applies to requests recorded from now on; one already past the copy in Serve keeps its old
// settings. The status matters only to FailWithStatus and the silence only to StaySilent.
void LoopbackServer::SetBehaviour(Behaviour behaviour, int status, std::chrono::milliseconds silence) {
    std::lock_guard lock(mutex_);
    behaviour_ = behaviour;
    failStatus_ = status;
    silence_ = silence;
}

std::vector<RecordedRequest> LoopbackServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::size_t LoopbackServer::RequestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

bool LoopbackServer::WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // The count covers the server's whole life, so after three requests, waiting for one more
    // means passing 4. A count already reached returns at once.
    return changed_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
}

void LoopbackServer::Serve(const httplib::Request& request, httplib::Response& response, const Handler& handler) {
    Behaviour behaviour;
    int status;
    std::chrono::milliseconds silence;
    {
        // The settings are copied so that the lock is free again while the handler runs. Recording
        // comes before answering, so a client that has its answer will find its request in
        // Requests.
        std::lock_guard lock(mutex_);
        requests_.push_back({request.method, request.path, request.body, request.headers});
        behaviour = behaviour_;
        status = failStatus_;
        silence = silence_;
    }
    changed_.notify_all();
    switch (behaviour) {
        case Behaviour::Answer: handler(request, response); return;
        case Behaviour::FailWithStatus:
            response.status = status;
            response.set_content("failed", "text/plain");
            return;
        case Behaviour::CloseConnection:
            // Promises a body and then drops the connection before sending it.
            response.set_content_provider(
                64, "text/plain", [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
            return;
        case Behaviour::StaySilent: {
            // New requests also notify changed_, but the predicate keeps this answer waiting until
            // the silence has passed or the server is stopping.
            std::unique_lock lock(mutex_);
            changed_.wait_for(lock, silence, [&] { return stopping_; });
            response.status = 503;
            return;
        }
    }
}

}  // namespace Tavorin::Tessaro::Tools::FakeServices
