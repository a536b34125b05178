#pragma once
// The social network's app-events edge: POST /<version>/<app id>/activities with form fields
// (event=CUSTOM_APP_EVENTS, custom_events as JSON, ...). Answers {"success":true}.
#include <map>
#include <string>
#include <vector>

#include "LoopbackServer.h"

namespace Tavorin::Tessaro::Tools::FakeServices {

struct AppEventsPost {
    std::string version;
    std::string appId;
    std::string authorization;  // the Authorization header as it came
    std::string path;           // with any query
    std::map<std::string, std::string> fields;
};

class FakeGraphAppEvents {
public:
    explicit FakeGraphAppEvents(const TestCertificates& certificates);

    LoopbackServer& Server() { return server_; }
    std::vector<AppEventsPost> Posts() const;

private:
    LoopbackServer server_;
    mutable std::mutex mutex_;
    std::vector<AppEventsPost> posts_;
};

}  // namespace Tavorin::Tessaro::Tools::FakeServices
