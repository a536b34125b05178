/*
 * Accepts app-event posts from the game and keeps each one for tests to inspect, without checking
 * its fields or authorization.
 */
#include "FakeGraphAppEvents.h"

namespace Tavorin::Tessaro::Tools::FakeServices {

FakeGraphAppEvents::FakeGraphAppEvents(const TestCertificates& certificates) : server_(certificates) {
    server_.Route("POST", R"(/(v[0-9]+\.[0-9]+)/([^/]+)/activities)",
                  [this](const httplib::Request& request, httplib::Response& response) {
                      AppEventsPost post{request.matches[1], request.matches[2], request.get_header_value("Authorization"),
                                         request.target, {}};
                      // Query parameters and form fields both arrive in `params`. A name that
                      // occurs twice keeps its last value, since the map holds one entry per name.
                      for (const auto& [name, value] : request.params) post.fields[name] = value;
                      {
                          std::lock_guard lock(mutex_);
                          posts_.push_back(std::move(post));
                      }
                      response.set_content(R"({"success":true})", "application/json");
                  });
    server_.Start();
}

std::vector<AppEventsPost> FakeGraphAppEvents::Posts() const {
    std::lock_guard lock(mutex_);
    return posts_;
}

}  // namespace Tavorin::Tessaro::Tools::FakeServices
