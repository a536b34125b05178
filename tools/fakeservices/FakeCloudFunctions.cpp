/*
 * Stands in for the cloud functions with a local server that takes POST /name with a body {"data":
 * ...} and replies with {"result": ...} or {"error": ...}. Serve identifies the caller, records
 * the call and runs the script stored under the name. The constructor supplies default scripts,
 * which SetScript, SetResult and SetError can replace while the server runs. The scripts and
 * recorded calls are shared with the server's handlers, so those methods take the mutex.
 */
#include "FakeCloudFunctions.h"

namespace Tavorin::Tessaro::Tools::FakeServices {
namespace {

constexpr long long HOUR_MS = 3'600'000;
constexpr long long DAY_MS = 24 * HOUR_MS;

void Fail(httplib::Response& response, int status, const std::string& errorStatus, const std::string& message) {
    response.status = status;
    response.set_content(nlohmann::json{{"error", {{"status", errorStatus}, {"message", message}}}}.dump(), "application/json");
}

}  // namespace

FakeCloudFunctions::FakeCloudFunctions(const TestCertificates& certificates, Verifier verifier)
    : verifier_(std::move(verifier)),
      startedAtMillis_(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count()),
      server_(certificates) {
    // The defaults are stored without the lock, since the server isn't started until the end of
    // the constructor. This script and the route keep `this`, so the object must stay where it is.
    scripts_["getCurrentEvent"] = [this](const nlohmann::json& data, const IdentityClaims&) {
        // json::value throws on anything but an object, hence the test. A missing eventType
        // becomes null and is answered with 400.
        const auto type = data.is_object() ? data.value("eventType", nlohmann::json()) : nlohmann::json();
        if (!type.is_string()) return Answer{nullptr, 400, "INVALID_ARGUMENT", "eventType is required"};
        return Answer{DefaultEvent(type.get<std::string>()), 200, "", ""};
    };
    scripts_["claimEvent"] = [](const nlohmann::json&, const IdentityClaims&) { return Answer{true, 200, "", ""}; };
    scripts_["submitEventScore"] = [](const nlohmann::json&, const IdentityClaims&) { return Answer{GROUP_ID, 200, "", ""}; };
    // The name is a single path segment of letters, digits and underscores; the captured group is
    // passed on as the function's name.
    server_.Route("POST", R"(/([A-Za-z0-9_]+))", [this](const httplib::Request& request, httplib::Response& response) {
        Serve(request.matches[1], request, response);
    });
    server_.Start();
}

nlohmann::json FakeCloudFunctions::DefaultEvent(const std::string& type) const {
    // The event began an hour before the fake was created, so it is already running. All times
    // derive from that fixed moment, so repeated calls agree: the Level event ends 71 hours after
    // creation and the Orb event 47 hours after.
    const long long start = startedAtMillis_ - HOUR_MS;
    if (type == "Level") {
        const long long end = start + 3 * DAY_MS;
        return {{"type", "Level"}, {"id", "level-spring-fake"}, {"active", true}, {"startsAt", start}, {"endsAt", end},
                {"joinEndsAt", end}, {"resultsAt", end}, {"blocksUntil", end + HOUR_MS}, {"maxGroupSize", 10},
                {"levelEventType", "Spring"}, {"giftType", "Spring"}};
    }
    if (type == "Orb") {
        const long long end = start + 2 * DAY_MS;
        return {{"type", "Orb"}, {"id", "orb-fake"}, {"active", true}, {"startsAt", start}, {"endsAt", end},
                {"joinEndsAt", end}, {"resultsAt", end + HOUR_MS / 2}, {"blocksUntil", end + DAY_MS}, {"maxGroupSize", 10}};
    }
    // An unknown type is no error: the caller gets status 200 with a null result.
    return nullptr;
}

void FakeCloudFunctions::Serve(const std::string& name, const httplib::Request& request, httplib::Response& response) {
    const std::string authorization = request.get_header_value("Authorization");
    const std::string bearer = "Bearer ";
    std::optional<IdentityClaims> caller;
    // The caller stays empty when the header is missing or has another scheme, and the request is
    // then refused below.
    if (authorization.rfind(bearer, 0) == 0) caller = verifier_(authorization.substr(bearer.size()));
    const auto body = nlohmann::json::parse(request.body, nullptr, false);
    Script script;
    {
        std::lock_guard lock(mutex_);
        // Recorded before any check, so refused calls and unknown functions are listed too, with
        // an empty uid when there is no caller.
        calls_.push_back({name, body.is_object() ? body.value("data", nlohmann::json()) : nlohmann::json(), caller ? caller->uid : ""});
        const auto found = scripts_.find(name);
        // The script is copied under the lock and run after it is released, so a script may itself
        // call SetScript or Calls without a deadlock.
        if (found != scripts_.end()) script = found->second;
    }
    // The order decides which error is seen: a request with no valid caller gets 401 even if its
    // body is broken or the function doesn't exist.
    if (!caller) return Fail(response, 401, "UNAUTHENTICATED", "Unauthenticated");
    if (!body.is_object() || !body.contains("data")) return Fail(response, 400, "INVALID_ARGUMENT", "Bad Request");
    if (!script) return Fail(response, 404, "NOT_FOUND", "Function not found");
    const Answer answer = script(body["data"], *caller);
    // A script signals failure through a status outside 200 to 299; its error status and message
    // are sent just in that case.
    if (answer.status < 200 || answer.status >= 300) return Fail(response, answer.status, answer.errorStatus, answer.message);
    response.set_content(nlohmann::json{{"result", answer.result}}.dump(), "application/json");
}

void FakeCloudFunctions::SetScript(const std::string& name, Script script) {
    std::lock_guard lock(mutex_);
    scripts_[name] = std::move(script);
}

void FakeCloudFunctions::SetResult(const std::string& name, nlohmann::json result) {
    // The lambda holds its own copy of the result, so every call gets the same answer until the
    // script is replaced.
    SetScript(name, [result](const nlohmann::json&, const IdentityClaims&) { return Answer{result, 200, "", ""}; });
}

void FakeCloudFunctions::SetError(const std::string& name, int status, std::string errorStatus, std::string message) {
    // The status must lie outside 200 to 299, or Serve would treat the answer as a success with a
    // null result.
    SetScript(name, [=](const nlohmann::json&, const IdentityClaims&) { return Answer{nullptr, status, errorStatus, message}; });
}

std::vector<FunctionCall> FakeCloudFunctions::Calls() const {
    std::lock_guard lock(mutex_);
    // Returns a copy made under the lock, so the caller can go through it while further requests
    // arrive.
    return calls_;
}

int FakeCloudFunctions::CallCount(const std::string& name) const {
    std::lock_guard lock(mutex_);
    int count = 0;
    // The comparison adds 1 for each match. Refused calls count as well, since Serve records them.
    for (const auto& call : calls_) count += call.name == name;
    return count;
}

}  // namespace Tavorin::Tessaro::Tools::FakeServices
