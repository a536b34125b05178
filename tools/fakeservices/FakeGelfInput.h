#pragma once
// The remote log's input: POST /gelf with one GELF message as JSON. Each message is checked
// against the game's field list (the common block in order, the action's own fields, "host"
// last); a message that breaks it is answered 400 and its fault recorded.
#include <functional>
#include <string>
#include <vector>

#include "LoopbackServer.h"

namespace Tavorin::Tessaro::Tools::FakeServices {

class FakeGelfInput {
public:
    explicit FakeGelfInput(const TestCertificates& certificates);

    // What is wrong with a message's text; empty when it fits the field list.
    static std::string Check(const std::string& json);

    LoopbackServer& Server() { return server_; }
    std::vector<std::string> Messages() const;  // bodies of the accepted messages, in arrival order
    std::vector<std::string> Faults() const;
    // Called (on the server's thread) with each accepted message; the tool prints them.
    void OnMessage(std::function<void(const std::string&)> listener) { listener_ = std::move(listener); }

private:
    LoopbackServer server_;
    mutable std::mutex mutex_;
    std::vector<std::string> messages_;
    std::vector<std::string> faults_;
    std::function<void(const std::string&)> listener_;
};

}  // namespace Tavorin::Tessaro::Tools::FakeServices
