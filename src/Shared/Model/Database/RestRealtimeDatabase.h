#pragma once
// The cloud's realtime database over its REST protocol, through the HTTP seam: a location
// is "<database>/<path>.json"; a transaction reads the value with its ETag and writes with
// "if-match", running its handler again on the current value when another client got there
// first (412); a listener keeps one event stream per location open and holds a local copy of
// the location, from which it raises value and child events. A dropped stream reopens with
// back-off and its first "put" is merged into the copy, so listeners hear only what changed
// meanwhile.
//
// The signed-in user's ID token travels only as the "auth" query value, which the protocol
// demands; it is marked secret, so no log line or error text shows it. HTTP answers arrive on
// the main thread through the pump, and every operation answers exactly once: also on an
// error, a time-out, or when the database goes away with requests still open.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "Engine/Services/HttpService.h"
#include "Shared/Model/Database/RealtimeDatabase.h"
#include "Shared/Model/Database/ServerSentEvents.h"
#include "Shared/Model/DelayedWorker.h"

namespace Tavorin::Tessaro::Shared::Model::Database {

class RestRealtimeDatabase final : public RealtimeDatabase {
public:
    // Gives the signed-in user's ID token (the identity client, through a small adapter).
    class TokenSource {
    public:
        virtual ~TokenSource() = default;
        // Answers exactly once, on the main thread, with a valid ID token, or with an empty
        // one when nobody is signed in or no token could be had. `forceRefresh` asks for a
        // new token after the database refused the one held.
        virtual void GetIdToken(bool forceRefresh, std::function<void(const std::string& idToken)> done) = 0;
    };

    struct Options {
        std::chrono::milliseconds requestTimeout{30'000};
        // A dropped stream waits this long before it reopens, twice as long after each
        // further failure, up to the longest delay; a "put" heard resets it.
        std::chrono::milliseconds firstReopenDelay{1'000};
        std::chrono::milliseconds longestReopenDelay{60'000};
        // The server sends a keep-alive every half minute; a stream silent for this long has
        // lost its connection without being told, and reopens.
        std::chrono::milliseconds streamSilence{90'000};
    };

    // `databaseUrl` is "https://host[:port]" with an optional path, without a trailing "/".
    RestRealtimeDatabase(std::string databaseUrl, std::shared_ptr<TokenSource> tokens, Options options);
    RestRealtimeDatabase(std::string databaseUrl, std::shared_ptr<TokenSource> tokens)
        : RestRealtimeDatabase(std::move(databaseUrl), std::move(tokens), Options{}) {}
    // Answers what is still open with an error and closes the streams.
    ~RestRealtimeDatabase() override;
    RestRealtimeDatabase(const RestRealtimeDatabase&) = delete;
    RestRealtimeDatabase& operator=(const RestRealtimeDatabase&) = delete;

    void Get(const std::string& path, ReadCallback callback) override;
    void Set(const std::string& path, nlohmann::json value, WriteCallback callback) override;
    void RunTransaction(const std::string& path, TransactionHandler handler, TransactionCallback callback) override;
    ListenerId AddListener(const std::string& path, ListenerKind kind, Listener listener) override;
    void RemoveListener(ListenerId id) override;

    // The service's own nesting limit: a value or event nested deeper is refused as it is read,
    // before any code walks it.
    static constexpr int MAX_DEPTH = 32;
    // A stream answered with a 307 goes to the address given, on the database's own hosts,
    // this many times in a row at most.
    static constexpr int MAX_STREAM_REDIRECTS = 5;
    // The most of a stream waiting for the frame loop; a larger event arrives over several frames.
    static constexpr std::size_t STREAM_HELD_BYTES = 1024 * 1024;

    // Event streams open or waiting to reopen, one per listened location.
    std::size_t streamCount() const { return streams_.size(); }

private:
    struct Transaction;
    struct Stream;
    struct Registration {
        std::string path;
        ListenerKind kind = ListenerKind::ValueChanged;
        Listener listener;
        bool primed = false;    // has heard the location as it stood when it was added
        bool detached = false;  // its stream was cancelled: it hears nothing more
    };
    using ResponseCallback = std::function<void(const Engine::HttpResponse&)>;

    std::string UrlOf(const std::string& path) const;
    struct Call {
        std::string method;
        std::string path;
        std::string body;
        bool wantsETag = false;
        std::string ifMatch;
    };
    // Sends one request with a valid ID token; a 401 gets a new token and one more try.
    void Send(Call call, ResponseCallback callback);
    void SendWithToken(std::shared_ptr<const Call> call, const std::string& token, bool mayRefresh,
                       ResponseCallback callback);
    // Runs `use` with a token from the source; `abandon` instead when the database goes away first.
    void WithToken(bool forceRefresh, std::function<void(const std::string&)> use, std::function<void()> abandon);
    void RunHandler(const std::shared_ptr<Transaction>& transaction, nlohmann::json current, std::string etag);

    // Opens (or reopens) the location's stream once a token is there.
    void Open(const std::string& path, bool forceRefresh = false);
    // `url` is the location's own address unless a 307 named another.
    void StartStream(const std::string& path, const std::string& token, std::string url = {});
    // Follows a stream's 307 when it stays on the database's hosts, else cancels the stream.
    void FollowStreamRedirect(Stream& stream, const Engine::HttpResponse& response);
    void OnStreamPiece(const std::string& path, std::string_view piece);
    void OnStreamEnded(const std::string& path, Engine::HttpRequestId request, const Engine::HttpResponse& response);
    void ApplyStreamEvent(Stream& stream, const ServerSentEvent& event);
    void UpdateCopy(Stream& stream, const std::string& relativePath, const nlohmann::json& value);
    void NotifyListeners(const std::string& path, const nlohmann::json& before, const nlohmann::json& after);
    void ScheduleReopen(Stream& stream, const std::string& why);
    void WatchSilence(const std::string& path, std::uint64_t opening, std::chrono::milliseconds wait);
    void ReopenWithNewToken(Stream& stream);
    // The server refused the stream: its listeners hear one error and nothing more.
    void CancelStream(Stream& stream, const std::string& why);
    void CloseStream(const std::string& path);
    void Deliver(ListenerId id, const DatabaseEvent& event);
    // Tracks whether the server could be reached: the first answer after a network error or
    // a time-out raises OnReconnected on the next frame, so the syncs resend what failed.
    void NoteReachable(bool reachable);

    std::string databaseUrl_;
    std::shared_ptr<TokenSource> tokens_;
    Options options_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::set<Engine::HttpRequestId> openRequests_;
    // What to do for each wait for a token when the database goes away before it comes.
    std::map<std::uint64_t, std::function<void()>> waitingForToken_;
    std::uint64_t nextWaitingId_ = 0;
    std::map<std::string, std::unique_ptr<Stream>> streams_;
    std::map<ListenerId, Registration> listeners_;
    ListenerId nextListenerId_ = 0;
    bool unreachable_ = false;
    // Declared last: its thread is joined first, before the members its jobs reach go away.
    DelayedWorker reopenTimer_;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Database
