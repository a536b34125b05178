#pragma once
// An HTTPS server on 127.0.0.1 at a port the system picks, for the fakes of the online
// services. It records every request, and can be told to misbehave: answer every request
// with one status, close the connection mid-answer, or stay silent for a while.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "TestCertificates.h"

namespace Tavorin::Tessaro::Tools::FakeServices {

struct RecordedRequest {
    std::string method;
    std::string path;
    std::string body;
    httplib::Headers headers;
    std::string Header(const std::string& name) const;
};

class LoopbackServer {
public:
    enum class Behaviour { Answer, FailWithStatus, CloseConnection, StaySilent };
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    explicit LoopbackServer(const TestCertificates& certificates);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Routes are added before Start; the pattern is a regular expression over the path.
    void Route(const std::string& method, const std::string& pattern, Handler handler);
    // How many requests are served at once (a long-lived stream holds one); before Start.
    void SetWorkerThreads(std::size_t count);
    // Binds 127.0.0.1 at a free port and serves on a thread of its own; throws when it cannot bind.
    void Start();

    int Port() const { return port_; }
    std::string HostAndPort() const { return "127.0.0.1:" + std::to_string(port_); }
    std::string BaseUrl() const { return "https://" + HostAndPort(); }

    void SetBehaviour(Behaviour behaviour, int status = 500, std::chrono::milliseconds silence = std::chrono::seconds(2));
    std::vector<RecordedRequest> Requests() const;
    std::size_t RequestCount() const;
    // Waits until `count` requests were recorded; false when `timeout` passes first.
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

private:
    void Serve(const httplib::Request& request, httplib::Response& response, const Handler& handler);

    httplib::SSLServer server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<RecordedRequest> requests_;
    Behaviour behaviour_ = Behaviour::Answer;
    int failStatus_ = 500;
    std::chrono::milliseconds silence_{2000};
    bool stopping_ = false;
};

}  // namespace Tavorin::Tessaro::Tools::FakeServices
