#pragma once
// The cloud's realtime database as its REST clients see it, over an in-memory tree:
// GET, PUT, PATCH and DELETE of "<path>.json" with the ID token as the "auth" query value,
// ETags ("X-Firebase-ETag: true", "if-match" answered 412 with the current value), the
// server-time placeholder, and event streams ("Accept: text/event-stream") that start with a
// "put" of the location and then tell every change as "put" or "patch", with "keep-alive"
// between. The security rules it is given are enforced for every request and stream.
//
// Switches let tests misbehave like the network and the server do: offline (connections
// dropped, streams broken), one status for every request, answers that come late, another
// client writing between a transaction's read and its write, streams dropped, cancelled or
// told "auth_revoked". A token that runs out while its stream is open gets "auth_revoked".
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "DatabaseRules.h"
#include "FakeIdentityToolkit.h"
#include "LoopbackServer.h"

namespace Tavorin::Tessaro::Tools::FakeServices {

class FakeRealtimeDatabase {
public:
    // The claims the rules see as `auth` for a token, or none when the token is not (or no
    // longer) valid.
    using TokenCheck = std::function<std::optional<nlohmann::json>(const std::string& token)>;

    // The rules the game ships, server/database.rules.json of this repository.
    static DatabaseRules RepositoryRules();
    // The claims of a user's ID token: its uid and, once signed in with the social account,
    // that account's id as its "facebook.com" identity.
    static nlohmann::json Claims(const std::string& uid, const std::string& facebookId = "");

    FakeRealtimeDatabase(const TestCertificates& certificates, DatabaseRules rules);
    ~FakeRealtimeDatabase();
    FakeRealtimeDatabase(const FakeRealtimeDatabase&) = delete;
    FakeRealtimeDatabase& operator=(const FakeRealtimeDatabase&) = delete;

    LoopbackServer& Server() { return server_; }
    std::string BaseUrl() const { return server_.BaseUrl(); }

    // Tokens come from a table by default; a check replaces it (the fake identity's tokens).
    void AddToken(const std::string& token, nlohmann::json claims);
    // The token runs out: requests with it get 401, its open streams "auth_revoked".
    void ExpireToken(const std::string& token);
    void SetTokenCheck(TokenCheck check);
    // Takes the tokens the identity fake issued, as the real database trusts its identity
    // service; the identity fake must outlive this one.
    void TrustIdentity(const FakeIdentityToolkit& identity);

    nlohmann::json Value(const std::string& path) const;
    nlohmann::json Tree() const;
    // Writes as the server does (its functions, another device): no rules; streams hear it.
    void Write(const std::string& path, nlohmann::json value);
    // Writes several children of `path` at once; streams hear one "patch".
    void Update(const std::string& path, const nlohmann::json& children);
    // The next conditional write at `path` finds `value` written there just before it.
    void InjectConcurrentWrite(const std::string& path, nlohmann::json value);
    // The server's time in milliseconds for the placeholder; the real clock when not set.
    void SetNow(std::int64_t milliseconds);

    // Connections are dropped and open streams broken while offline.
    void SetOffline(bool offline);
    // Every request is answered with `status` (0 ends it).
    void SetFailureStatus(int status);
    // Every answer waits this long first (0 ends it).
    void SetAnswerDelay(std::chrono::milliseconds delay);
    // Open streams break off, as when the connection is lost.
    void DropStreams();
    // Open streams hear "cancel" ("Permission denied") and end.
    void CancelStreams();
    // Open streams hear "auth_revoked" and end.
    void RevokeStreams();
    // Streams send nothing, not even keep-alives, while set: a connection lost unnoticed.
    void SetStreamsSilent(bool silent);

    std::size_t OpenStreams() const;
    // Waits until exactly `count` streams are open; false when `timeout` passes first.
    bool WaitForOpenStreams(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    // Writes accepted from clients (PUT, PATCH, DELETE), and those refused by the rules.
    int acceptedWrites() const;
    int refusedRequests() const;

private:
    struct Stream;
    enum class TokenState { Valid, Unknown, Expired };

    void Handle(const httplib::Request& request, httplib::Response& response);
    void Read(const std::string& path, const nlohmann::json& auth, const httplib::Request& request,
              httplib::Response& response);
    void Listen(const std::string& path, const nlohmann::json& auth, const std::string& token,
                httplib::Response& response);
    void Change(const std::string& method, const std::string& path, const nlohmann::json& auth,
                const httplib::Request& request, httplib::Response& response);
    // The claims of the request's "auth" value: null without one; none (and the answer set)
    // when it is refused.
    std::optional<nlohmann::json> Authenticate(const httplib::Request& request, httplib::Response& response);
    std::pair<TokenState, nlohmann::json> CheckToken(const std::string& token) const;
    // Tells every stream whose location changed; the lock is held.
    void Notify(const nlohmann::json& before, const std::string& path, const std::optional<nlohmann::json>& patch);
    void EndStreams(const std::string& lastEvent, bool broken);
    nlohmann::json Resolve(nlohmann::json value) const;
    void WaitBeforeAnswering();

    DatabaseRules rules_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    nlohmann::json tree_ = nlohmann::json::object();
    std::map<std::string, nlohmann::json> tokens_;
    std::set<std::string> expired_;
    TokenCheck tokenCheck_;
    std::map<std::string, std::deque<nlohmann::json>> concurrentWrites_;
    std::list<std::shared_ptr<Stream>> streams_;
    std::optional<std::int64_t> now_;
    std::chrono::milliseconds answerDelay_{0};
    bool offline_ = false;
    bool streamsSilent_ = false;
    bool stopping_ = false;
    int acceptedWrites_ = 0;
    int refusedRequests_ = 0;
    // Last: it stops (and joins its threads, streams among them) before the rest goes away.
    LoopbackServer server_;
};

}  // namespace Tavorin::Tessaro::Tools::FakeServices
