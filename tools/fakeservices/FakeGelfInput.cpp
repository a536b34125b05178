/*
 * Receives the game's log messages over POST and sorts them into accepted bodies and recorded
 * faults. The route handler runs Check on the body, files the outcome under the mutex, hands an
 * accepted body to the listener and answers 202 or 400. Check keeps no state, so it can also be
 * used on its own.
 */
#include "FakeGelfInput.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

namespace Tavorin::Tessaro::Tools::FakeServices {

namespace {

constexpr std::array<const char*, 11> COMMON_FIELDS = {
    "short_message", "level", "_action", "_userId", "_userLevel", "_lastLevel",
    "_lastArea", "_lastLevelAverageFail", "_coins", "_v", "_os"};
constexpr std::array<const char*, 10> OWN_FIELDS = {
    "_amount", "_payReason", "_type", "_levelNumber", "_showReason", "_provider", "_areaName", "_reason", "_eur", "full_message"};

}  // namespace

FakeGelfInput::FakeGelfInput(const TestCertificates& certificates) : server_(certificates) {
    server_.Route("POST", "/gelf", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string fault = Check(request.body);
        std::function<void(const std::string&)> listener;
        {
            std::lock_guard lock(mutex_);
            if (fault.empty()) {
                messages_.push_back(request.body);
                // Copied under the lock but called after it is released, so a listener that calls
                // Messages() or Faults() does not deadlock.
                listener = listener_;
            } else {
                faults_.push_back(fault);
            }
        }
        if (listener) listener(request.body);
        response.status = fault.empty() ? 202 : 400;
    });
    server_.Start();
}

std::string FakeGelfInput::Check(const std::string& json) {
    // The ordered variant keeps the fields as they arrived; the plain json type sorts its keys,
    // which would defeat the order check.
    nlohmann::ordered_json message;
    try {
        message = nlohmann::ordered_json::parse(json);
    } catch (const nlohmann::json::parse_error&) {
        return "not JSON";
    }
    if (!message.is_object()) return "not a JSON object";
    std::vector<std::string> names;
    for (const auto& [name, value] : message.items()) names.push_back(name);
    // The eleven common fields plus "host" make 12 the minimum, which also keeps the indexing
    // below within `names`.
    if (names.size() < COMMON_FIELDS.size() + 1) return "too few fields";
    for (std::size_t i = 0; i < COMMON_FIELDS.size(); ++i)
        if (names[i] != COMMON_FIELDS[i]) return "field " + std::to_string(i) + " is " + names[i] + ", not " + COMMON_FIELDS[i];
    if (names.back() != "host") return "the last field is not host";
    // Covers what lies between the common block and the final "host": with 13 fields, only index
    // 11. A "host" in the middle is reported as unknown.
    for (std::size_t i = COMMON_FIELDS.size(); i + 1 < names.size(); ++i)
        if (std::ranges::find(OWN_FIELDS, names[i]) == OWN_FIELDS.end()) return "unknown field " + names[i];
    if (!message["short_message"].is_string() || !message["level"].is_number_integer()) return "short_message or level of the wrong type";
    return {};
}

std::vector<std::string> FakeGelfInput::Messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
}

std::vector<std::string> FakeGelfInput::Faults() const {
    std::lock_guard lock(mutex_);
    return faults_;
}

}  // namespace Tavorin::Tessaro::Tools::FakeServices
