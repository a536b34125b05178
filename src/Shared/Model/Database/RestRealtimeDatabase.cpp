/*
 * Talks to the realtime database over HTTP: single requests for reads and writes, and one
 * long-lived event stream per listened path. Send fetches a token first and repeats a request
 * refused with 401 once, with a new token. A transaction writes on condition of the ETag it read
 * and runs its handler again on 412. Listeners of a path share one Stream, whose local copy
 * follows the put and patch events; the copy before and after gives each listener its events.
 * Depending on why a stream ended, it is reopened after a growing delay, redirected, given a new
 * token or cancelled.
 */
#include "Shared/Model/Database/RestRealtimeDatabase.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string_view>
#include <vector>

#include "Engine/Core/JsonReader.h"
#include "Engine/Services/OnlineServices.h"
#include "Engine/Services/Services.h"
#include "Shared/Model/Database/DatabaseTree.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Shared::Model::Database {

using DatabaseTree::LastKey;

namespace {

const Log& log() { return Log::Of<RestRealtimeDatabase>(); }

std::string Shown(const std::string& path) { return path.empty() ? "/" : path; }

std::optional<nlohmann::json> ParsedBody(std::string_view text, int wrapping);

// What went wrong with a response, for an error text: the outcome or status and the server's
// own message, masked like every text that may reach a log.
bool Cancelled(const Engine::HttpResponse& response) { return response.outcome == Engine::HttpOutcome::Cancelled; }

// A body of the form {"error":"..."} adds its shortened text after the status; with another body
// the status stands alone, as in "status 500".
std::string Failure(const Engine::HttpResponse& response) {
    std::string text;
    if (response.outcome != Engine::HttpOutcome::Response) {
        text = std::string(Engine::HttpOutcomeName(response.outcome));
        if (!response.error.empty()) text += " (" + response.error + ")";
    } else {
        text = "status " + std::to_string(response.status);
        const auto body = ParsedBody(response.body, 0);
        if (body && body->is_object() && body->contains("error") && (*body)["error"].is_string())
            text += " (" + Engine::ShortForMessage((*body)["error"].get<std::string>(), 200) + ")";
    }
    // Masked as the last step, so the transport's error text and the server's message are both
    // covered.
    return Engine::Services::Secrets().Mask(text);
}

// A value as the service may hold it: nested at most MAX_DEPTH levels under `wrapping` levels of
// the answer's own; anything else is nothing (the callers tell it as no JSON).
std::optional<nlohmann::json> ParsedBody(std::string_view text, int wrapping) {
    try {
        // Stream events pass a wrapping of 1, because the object holding "path" and "data" takes
        // one level itself. Plain answers pass 0.
        return Engine::ParseJson(text, "", {.maxBytes = ServerSentEvents::MAX_PENDING,
                                            .maxDepth = RestRealtimeDatabase::MAX_DEPTH + wrapping});
    } catch (const Engine::JsonError& error) {
        log().Warning(std::string("A database answer is refused: ") + error.what());
        return std::nullopt;
    }
}

// The database's own hosts: its configured host, or one beside it under the same parent name
// (the service moves a stream to a host of its namespace's shard).
bool OnDatabaseHosts(const std::string& configured, const std::string& host) {
    // An exact match comes first, so a configured host that is numeric or has a single name is
    // still accepted as itself.
    if (host == configured) return true;
    const auto firstDot = configured.find('.');
    const bool numeric = configured.find_first_not_of("0123456789.") == std::string::npos;
    // Hosts beside the configured one need a shared parent of at least two names. A numeric
    // address has no such parent, and for "b.c" the parent would be just ".c", which far too many
    // hosts share.
    if (numeric || firstDot == std::string::npos || configured.find('.', firstDot + 1) == std::string::npos) return false;
    const std::string parent = configured.substr(firstDot);  // ".firebaseio.com"
    // The parent keeps its leading dot, so "xb.c" does not pass for a host under ".b.c", and
    // something must stand before that dot.
    return host.size() > parent.size() && host.ends_with(parent) &&
           host.find_first_of("/@:?#") == std::string::npos;
}

}  // namespace

// State of one transaction from its first read to its answer. The callbacks of its requests share
// it, so it lives as long as one of them is pending.
struct RestRealtimeDatabase::Transaction {
    std::string path;
    TransactionHandler handler;
    TransactionCallback callback;
    // Counted over all handler runs of the transaction, not per request.
    int runs = 0;

    void Answer(std::optional<DatabaseError> error, bool committed, nlohmann::json value) {
        if (callback) callback(error, committed, DataSnapshot{LastKey(path), std::move(value)});
    }
};

// State of one listened path. The copy and the counters survive a reopening, while the request id
// and the parser's content belong to a single request.
struct RestRealtimeDatabase::Stream {
    std::string path;
    nlohmann::json copy;  // the location as the stream last told it
    // 0 while no request is running.
    Engine::HttpRequestId request = 0;
    ServerSentEvents parser;
    // Sets the length of the next reopening delay; a put or patch event brings it back to 0.
    int failures = 0;
    bool refreshedToken = false;  // since the last event heard, so a refused token is renewed once
    std::uint64_t openings = 0;  // tells a watch of this opening from one of an earlier
    std::chrono::steady_clock::time_point lastHeard;
    bool told = false;  // a first "put" came, so the copy is the location
    // A reopening is due. Open clears it, so a timer that was overtaken finds nothing to do.
    bool reopenPending = false;
    // The stream was given up and its listeners were told. Only a newly added listener opens it
    // again.
    bool cancelled = false;
    int redirects = 0;   // 307s followed since the last event heard
    std::string token;   // the one the stream opened with, for an address a 307 names
};

// UrlOf puts a slash before each key, so trailing ones are cut from the configured address to
// avoid doubling them.
RestRealtimeDatabase::RestRealtimeDatabase(std::string databaseUrl, std::shared_ptr<TokenSource> tokens, Options options)
    : databaseUrl_(std::move(databaseUrl)), tokens_(std::move(tokens)), options_(options) {
    while (!databaseUrl_.empty() && databaseUrl_.back() == '/') databaseUrl_.pop_back();
}

// alive_ still exists while this body runs, so the cancelled requests pass their alive checks and
// their callers do get an answer.
RestRealtimeDatabase::~RestRealtimeDatabase() {
    reopenTimer_.CancelAll();
    // Cancelling answers each request at once, so every caller hears its error now.
    std::vector<Engine::HttpRequestId> open(openRequests_.begin(), openRequests_.end());
    // Moved out first, so that a callback which touches the map does not disturb the loop below.
    auto waiting = std::move(waitingForToken_);
    for (auto& [id, abandon] : waiting) abandon();
    for (const auto& [path, stream] : streams_)
        if (stream->request != 0) open.push_back(stream->request);
    // Runs over a copy of the ids, because each answered request erases itself from openRequests_.
    for (const auto id : open) Engine::Services::Http().Cancel(id);
}

std::string RestRealtimeDatabase::UrlOf(const std::string& path) const {
    // Every key is encoded, so no key can reach the query (where the token goes) or the path syntax.
    std::string url = databaseUrl_;
    for (const auto& key : DatabaseTree::SplitPath(path)) url += "/" + Engine::PercentEncode(key);
    // The path "a/b" ends in "/a/b.json" and the root in "/.json".
    return url + (path.empty() ? "/.json" : ".json");
}

// Parks abandon under a number until the token arrives. Whoever takes the entry out first decides
// which callback runs: the token's answer runs use, the destructor runs abandon, and never both.
// Without a token source, use runs at once with an empty token.
void RestRealtimeDatabase::WithToken(bool forceRefresh, std::function<void(const std::string&)> use,
                                     std::function<void()> abandon) {
    if (!tokens_) return use({});
    const auto waiting = ++nextWaitingId_;
    // Entered before the token is asked for, so an answer given within that call already finds its
    // entry.
    waitingForToken_.emplace(waiting, std::move(abandon));
    tokens_->GetIdToken(forceRefresh, [this, alive = std::weak_ptr<int>(alive_), waiting,
                                       use = std::move(use)](const std::string& token) {
        if (!alive.lock() || waitingForToken_.erase(waiting) == 0) return;
        use(token);
    });
}

// Both lambdas need the callback but only one of them runs, so they share it.
void RestRealtimeDatabase::Send(Call call, ResponseCallback callback) {
    auto shared = std::make_shared<const Call>(std::move(call));
    auto answer = std::make_shared<ResponseCallback>(std::move(callback));
    WithToken(
        false, [this, shared, answer](const std::string& token) { SendWithToken(shared, token, true, std::move(*answer)); },
        [answer] {
            // Made to look like a cancelled request, so callers handle a database closed while
            // waiting for a token just as they handle one closed during the request.
            Engine::HttpResponse gone;
            gone.outcome = Engine::HttpOutcome::Cancelled;
            gone.error = "the database was closed";
            (*answer)(gone);
        });
}

// mayRefresh is true for the first try and false for the repeat, which limits a call to two
// requests.
void RestRealtimeDatabase::SendWithToken(std::shared_ptr<const Call> call, const std::string& token, bool mayRefresh,
                                         ResponseCallback callback) {
    Engine::HttpRequest request;
    request.method = call->method;
    request.url = UrlOf(call->path);
    request.timeout = options_.requestTimeout;
    request.body = call->body;
    if (!call->body.empty()) request.Header("Content-Type", "application/json");
    // Asks the server to send the value's ETag along; the if-match header below then makes a write
    // depend on that ETag being current.
    if (call->wantsETag) request.Header("X-Firebase-ETag", "true");
    if (!call->ifMatch.empty()) request.Header("if-match", call->ifMatch);
    if (!token.empty()) request.Query("auth", token, true);

    // The answer has to know its own id, which exists only once Send has returned, so both sides
    // share this slot.
    auto id = std::make_shared<Engine::HttpRequestId>(0);
    auto onDone = [this, alive = std::weak_ptr<int>(alive_), id, call, mayRefresh,
                   callback = std::move(callback)](Engine::HttpResponse response) mutable {
        if (!alive.lock()) return;
        openRequests_.erase(*id);
        // Any HTTP status, even an error, shows that the server can be reached. A cancelled
        // request says nothing either way.
        if (response.outcome != Engine::HttpOutcome::Cancelled) NoteReachable(response.outcome == Engine::HttpOutcome::Response);
        const bool refused = response.outcome == Engine::HttpOutcome::Response && response.status == 401;
        if (!refused || !mayRefresh || !tokens_) return callback(response);
        // The token may have run out: one more try with a new one, else the refusal stands.
        auto answer = std::make_shared<ResponseCallback>(std::move(callback));
        WithToken(
            true,
            [this, call, answer, response](const std::string& newToken) {
                // No new token could be had, so the caller hears the original 401.
                if (newToken.empty()) return (*answer)(response);
                SendWithToken(call, newToken, false, std::move(*answer));
            },
            [answer, response] { (*answer)(response); });
    };
    // The seam answers from the pump, never inside Send, so the id is known before the answer.
    *id = Engine::Services::Http().Send(std::move(request), std::move(onDone));
    openRequests_.insert(*id);
}

void RestRealtimeDatabase::Get(const std::string& path, ReadCallback callback) {
    Send(Call{"GET", path, {}, false, {}}, [path, callback = std::move(callback)](const Engine::HttpResponse& response) {
        if (!callback) return;
        const DataSnapshot nothing{LastKey(path), nullptr};
        if (!response.IsSuccess())
            return callback(DatabaseError{"Reading " + Shown(path) + " failed: " + Failure(response), Cancelled(response)}, nothing);
        auto value = ParsedBody(response.body, 0);
        // Tests whether parsing worked, not the value: a body of JSON null is a success and means
        // the location holds nothing.
        if (!value) return callback(DatabaseError{"Reading " + Shown(path) + " gave no JSON"}, nothing);
        callback(std::nullopt, DataSnapshot{LastKey(path), DatabaseTree::Pruned(std::move(*value))});
    });
}

void RestRealtimeDatabase::Set(const std::string& path, nlohmann::json value, WriteCallback callback) {
    // Writing null removes the location.
    Send(Call{"PUT", path, value.dump(), false, {}}, [path, callback = std::move(callback)](const Engine::HttpResponse& response) {
        // Without a callback a failed write goes unreported here.
        if (!callback) return;
        if (!response.IsSuccess()) return callback(DatabaseError{"Writing " + Shown(path) + " failed: " + Failure(response), Cancelled(response)});
        callback(std::nullopt);
    });
}

void RestRealtimeDatabase::RunTransaction(const std::string& path, TransactionHandler handler,
                                          TransactionCallback callback) {
    auto transaction = std::make_shared<Transaction>();
    transaction->path = path;
    transaction->handler = std::move(handler);
    transaction->callback = std::move(callback);
    // Reads with the ETag, which ties the later write to exactly the value the handler saw.
    Send(Call{"GET", path, {}, true, {}}, [this, transaction](const Engine::HttpResponse& response) {
        if (!response.IsSuccess())
            return transaction->Answer(
                DatabaseError{"Transaction at " + Shown(transaction->path) + " could not read: " + Failure(response),
                              Cancelled(response)}, false,
                nullptr);
        auto current = ParsedBody(response.body, 0);
        const auto etag = response.HeaderValue("ETag");
        // Without an ETag the write could not be made conditional and might overwrite another
        // client's change, so the transaction stops here.
        if (!current || etag.empty())
            return transaction->Answer(
                DatabaseError{"Transaction at " + Shown(transaction->path) + " got no value with an ETag"}, false, nullptr);
        RunHandler(transaction, DatabaseTree::Pruned(std::move(*current)), etag);
    });
}

// Entered once for the first read and again after each 412, with the newer value and its ETag.
void RestRealtimeDatabase::RunHandler(const std::shared_ptr<Transaction>& transaction, nlohmann::json current,
                                      std::string etag) {
    // Counted before the handler runs: with a limit of 25 the handler runs at most 25 times, and
    // the 26th entry answers with the error and the latest value.
    if (++transaction->runs > MAX_TRANSACTION_RUNS) {
        return transaction->Answer(DatabaseError{"Transaction gave up after " + std::to_string(MAX_TRANSACTION_RUNS) +
                                                 " conflicting writes"},
                                   false, std::move(current));
    }
    std::optional<TransactionResult> result;
    try {
        // current is not moved into the handler, because an abort or a failure still has to answer
        // with it.
        result = transaction->handler(current);
    } catch (const std::exception& e) {
        return transaction->Answer(DatabaseError{std::string("Transaction handler failed: ") + e.what()}, false,
                                   std::move(current));
    }
    if (result->aborted()) return transaction->Answer(std::nullopt, false, std::move(current));
    // The server accepts this only while the location still has the given ETag; otherwise it
    // answers 412.
    Send(Call{"PUT", transaction->path, result->value().dump(), true, etag},
         [this, transaction](const Engine::HttpResponse& response) {
             // Tested before the general failure check, since a 412 is no success but carries what
             // the next run needs.
             if (response.outcome == Engine::HttpOutcome::Response && response.status == 412) {
                 // Another client wrote first: the answer holds its value and the new ETag.
                 auto value = ParsedBody(response.body, 0);
                 const auto newEtag = response.HeaderValue("ETag");
                 if (!value || newEtag.empty())
                     return transaction->Answer(
                         DatabaseError{"Transaction at " + Shown(transaction->path) + " lost its ETag"}, false, nullptr);
                 return RunHandler(transaction, DatabaseTree::Pruned(std::move(*value)), newEtag);
             }
             if (!response.IsSuccess())
                 return transaction->Answer(
                     DatabaseError{"Transaction at " + Shown(transaction->path) + " could not write: " + Failure(response),
                                   Cancelled(response)},
                     false, nullptr);
             // The write is done by now, so an unreadable body still answers as committed, only
             // with a null value.
             auto stored = ParsedBody(response.body, 0);
             transaction->Answer(std::nullopt, true, stored ? DatabaseTree::Pruned(std::move(*stored)) : nullptr);
         });
}

RealtimeDatabase::ListenerId RestRealtimeDatabase::AddListener(const std::string& path, ListenerKind kind,
                                                               Listener listener) {
    const auto id = ++nextListenerId_;
    Registration registration;
    registration.path = path;
    registration.kind = kind;
    registration.listener = std::move(listener);
    listeners_.emplace(id, std::move(registration));
    // Four cases: no stream yet opens one, a cancelled one is opened again, and one that has told
    // its location lets the listener hear the copy. A stream still waiting for its first event
    // needs nothing here, as that event also starts the new listener.
    const auto found = streams_.find(path);
    if (found == streams_.end()) {
        Open(path);
    } else if (found->second->cancelled) {
        // A new listener asks again: the rules may let it in now (a user signed in meanwhile).
        found->second->failures = 0;
        Open(path);
    } else if (found->second->told) {
        // The stream already told the location: the new listener hears the copy on the next frame,
        // unless the stream's next event reaches it first.
        Engine::Services::Dispatcher().Post([this, alive = std::weak_ptr<int>(alive_), id] {
            if (!alive.lock()) return;
            const auto registration = listeners_.find(id);
            const auto stream = registration == listeners_.end() ? streams_.end() : streams_.find(registration->second.path);
            // NotifyListeners may have primed the listener before this runs; without the check it
            // would hear the starting state twice.
            if (stream == streams_.end() || registration->second.primed || stream->second->cancelled ||
                !stream->second->told)
                return;
            registration->second.primed = true;
            for (const auto& snapshot : DatabaseTree::InitialEvents(registration->second.kind, LastKey(registration->second.path),
                                                                    stream->second->copy))
                Deliver(id, DatabaseEvent{std::nullopt, snapshot});
        });
    }
    return id;
}

void RestRealtimeDatabase::RemoveListener(ListenerId id) {
    const auto found = listeners_.find(id);
    if (found == listeners_.end()) return;
    const std::string path = found->second.path;
    listeners_.erase(found);
    const bool stillHeard = std::any_of(listeners_.begin(), listeners_.end(), [&](const auto& entry) {
        // Detached listeners were already told that the stream was given up, so they do not keep
        // it open.
        return entry.second.path == path && !entry.second.detached;
    });
    if (!stillHeard) CloseStream(path);
}

// Starts or restarts the stream of a path. An existing Stream object is reused, so its copy
// remains and the first event after a reopening is compared with what listeners last heard.
void RestRealtimeDatabase::Open(const std::string& path, bool forceRefresh) {
    auto& slot = streams_[path];
    if (!slot) {
        slot = std::make_unique<Stream>();
        slot->path = path;
    }
    Stream& stream = *slot;
    stream.reopenPending = false;
    stream.cancelled = false;
    // Numbers this opening, so that a token answer or silence watch belonging to an earlier one
    // can tell it is out of date.
    const auto opening = ++stream.openings;
    WithToken(
        forceRefresh,
        [this, path, opening, forceRefresh](const std::string& token) {
            const auto found = streams_.find(path);
            if (found == streams_.end() || found->second->openings != opening || found->second->cancelled) return;
            // A refused token that could not be renewed (offline, say): try again later.
            if (forceRefresh && token.empty()) {
                // Allows another renewal after the wait, since the coming reopening uses an
                // ordinary token request and may be refused again.
                found->second->refreshedToken = false;
                return ScheduleReopen(*found->second, "no new ID token");
            }
            StartStream(path, token);
        },
        [] {});
}

// Sends the stream's request, either to the path's own address or, with url set, to the one a
// redirect named. The path must already have an entry in streams_.
void RestRealtimeDatabase::StartStream(const std::string& path, const std::string& token, std::string url) {
    Stream& stream = *streams_.at(path);
    // Half an event left from the previous request would otherwise run into the first one of this
    // request.
    stream.parser.Reset();
    stream.token = token;
    Engine::HttpRequest request;
    const bool redirected = !url.empty();
    request.url = redirected ? std::move(url) : UrlOf(path);
    request.timeout = std::chrono::milliseconds(0);  // open until the server or we end it
    // What waits for the main thread is bounded; the server is not read on meanwhile.
    request.maxBodyBytes = STREAM_HELD_BYTES;
    request.Header("Accept", "text/event-stream");
    if (!token.empty()) {
        // An address from a 307 may carry the token already; it stays secret either way.
        if (redirected && request.url.find("auth=") != std::string::npos) {
            // Listed both plain and percent-encoded, because the address may hold the token in
            // either form.
            request.secrets.push_back(token);
            request.secrets.push_back(Engine::PercentEncode(token));
        } else {
            request.Query("auth", token, true);
        }
    }
    auto id = std::make_shared<Engine::HttpRequestId>(0);
    const auto alive = std::weak_ptr<int>(alive_);
    *id = Engine::Services::Http().SendStreaming(
        std::move(request),
        [this, alive, path](std::string_view piece) {
            if (alive.lock()) OnStreamPiece(path, piece);
        },
        [this, alive, path, id](Engine::HttpResponse response) {
            if (alive.lock()) OnStreamEnded(path, *id, response);
        });
    stream.request = *id;
    // Opening counts as hearing something, so the server has the full silence period to send its
    // first piece.
    stream.lastHeard = std::chrono::steady_clock::now();
    WatchSilence(path, stream.openings, options_.streamSilence);
}

// Checks for silence without restarting a timer on every piece. With a limit of 60 seconds and a
// piece heard at 40, the check at 60 finds 20 seconds of silence and waits another 40.
void RestRealtimeDatabase::WatchSilence(const std::string& path, std::uint64_t opening, std::chrono::milliseconds wait) {
    reopenTimer_.Schedule(wait, [this, alive = std::weak_ptr<int>(alive_), path, opening] {
        // The timer only posts; the stream's state is looked at in the dispatcher's turn.
        Engine::Services::Dispatcher().Post([this, alive, path, opening] {
            if (!alive.lock()) return;
            const auto found = streams_.find(path);
            if (found == streams_.end()) return;
            Stream& stream = *found->second;
            // The watch ends by itself when the stream was opened anew or has no request running.
            if (stream.openings != opening || stream.request == 0) return;
            const auto silent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                                      stream.lastHeard);
            if (silent < options_.streamSilence) return WatchSilence(path, opening, options_.streamSilence - silent);
            const auto request = stream.request;
            // Cleared before the cancel, which answers at once, so nothing run by that answer
            // takes the stream for a running one.
            stream.request = 0;
            Engine::Services::Http().Cancel(request);
            // OnStreamEnded ignores cancelled requests, so the reopening has to be arranged here.
            ScheduleReopen(stream, "silent for " + std::to_string(silent.count()) + " ms");
        });
    });
}

void RestRealtimeDatabase::OnStreamPiece(const std::string& path, std::string_view piece) {
    const auto stream = streams_.find(path);
    if (stream == streams_.end()) return;
    // Every piece counts as a sign of life, also a keep-alive or part of an event.
    stream->second->lastHeard = std::chrono::steady_clock::now();
    NoteReachable(true);
    const auto events = stream->second->parser.Feed(piece);
    if (stream->second->parser.TakeDropped())
        log().Error("Listening at " + Shown(path) + " dropped an event larger than " +
                    std::to_string(ServerSentEvents::MAX_PENDING) + " bytes");
    for (const auto& event : events) {
        // A listener's answer may close, cancel or reopen the stream between two events.
        const auto found = streams_.find(path);
        // Events left over from the same piece are dropped once the stream is closed, cancelled or
        // without a request.
        if (found == streams_.end() || found->second->cancelled || found->second->request == 0) return;
        ApplyStreamEvent(*found->second, event);
    }
}

// Applies one event to the copy and tells the listeners. A put replaces the value at its path; a
// patch writes each given child and leaves the others alone. Event names not handled here are
// ignored.
void RestRealtimeDatabase::ApplyStreamEvent(Stream& stream, const ServerSentEvent& event) {
    if (event.name == "keep-alive") return;
    if (event.name == "cancel") {
        // The reason comes as a JSON text, or as nothing at all.
        const auto reason = ParsedBody(event.data, 0);
        return CancelStream(stream, "cancelled by the server: " +
                                        Engine::ShortForMessage(reason && reason->is_string() ? reason->get<std::string>() : event.data, 200));
    }
    if (event.name == "auth_revoked") {
        log().Debug("Listening at " + Shown(stream.path) + " needs a new ID token");
        return ReopenWithNewToken(stream);
    }
    if (event.name != "put" && event.name != "patch") return;
    // The event wraps the value in one object of its own.
    const auto parsed = ParsedBody(event.data, 1);
    // A body that could not be parsed becomes null and fails the object check that follows.
    const nlohmann::json data = parsed ? *parsed : nlohmann::json();
    if (!data.is_object() || !data.contains("path") || !data["path"].is_string() || !data.contains("data") ||
        DatabaseTree::SplitPath(data["path"].get<std::string>()).size() > static_cast<std::size_t>(MAX_DEPTH)) {
        log().Error("Listening at " + Shown(stream.path) + " got a broken \"" + event.name + "\" event");
        return;
    }
    // A valid event shows that the address and token work, so the counts for delay, redirects and
    // token renewal start over.
    stream.failures = 0;
    stream.redirects = 0;
    stream.refreshedToken = false;
    stream.told = true;
    // Copied because a listener may close the stream, and destroy it, while the events are being
    // delivered.
    const std::string path = stream.path;
    const nlohmann::json before = stream.copy;
    const std::string relative = data["path"].get<std::string>();
    if (event.name == "put") {
        UpdateCopy(stream, relative, data["data"]);
    } else if (data["data"].is_object()) {
        // For path "/p" with {"x":1,"y":null} this sets p/x and removes p/y. With path "/" the
        // joined text starts with two slashes, and SplitPath skips the empty part.
        for (const auto& [key, value] : data["data"].items()) UpdateCopy(stream, relative + "/" + key, value);
    }
    NotifyListeners(path, before, stream.copy);
}

void RestRealtimeDatabase::UpdateCopy(Stream& stream, const std::string& relativePath, const nlohmann::json& value) {
    // An empty relative path means the listened location itself, whose whole value is replaced.
    if (DatabaseTree::SplitPath(relativePath).empty()) {
        stream.copy = DatabaseTree::Pruned(value);
        return;
    }
    if (!stream.copy.is_object()) stream.copy = nlohmann::json::object();
    DatabaseTree::WriteAt(stream.copy, relativePath, value);
    // WriteAt leaves an empty root as an object, but a listened location without content has to
    // read as null for its value listeners.
    if (stream.copy.empty()) stream.copy = nullptr;
}

void RestRealtimeDatabase::NotifyListeners(const std::string& path, const nlohmann::json& before,
                                           const nlohmann::json& after) {
    // Events are gathered for all listeners before the first is delivered, because a listener may
    // add or remove others and so change listeners_.
    std::vector<std::pair<ListenerId, DataSnapshot>> due;
    for (auto& [id, registration] : listeners_) {
        if (registration.path != path || registration.detached) continue;
        // A listener that has heard nothing yet gets the full state as its start; the others get
        // only the difference.
        const auto events = registration.primed ? DatabaseTree::ListenerEvents(registration.kind, LastKey(path), before, after)
                                                : DatabaseTree::InitialEvents(registration.kind, LastKey(path), after);
        registration.primed = true;
        for (const auto& snapshot : events) due.emplace_back(id, snapshot);
    }
    for (const auto& [id, snapshot] : due) Deliver(id, DatabaseEvent{std::nullopt, snapshot});
}

void RestRealtimeDatabase::Deliver(ListenerId id, const DatabaseEvent& event) {
    // A listener removed by an earlier answer hears nothing more.
    const auto found = listeners_.find(id);
    if (found == listeners_.end() || !found->second.listener) return;
    // A copy, so the function stays alive even if the listener removes itself while it runs.
    const Listener listener = found->second.listener;
    listener(event);
}

// Decides what follows the end of a request: nothing if we ended it or a reopening is already due,
// a redirect on 307, a token renewal on the first 401, giving up on other 4xx answers, and a
// delayed reopening for the rest.
void RestRealtimeDatabase::OnStreamEnded(const std::string& path, Engine::HttpRequestId request,
                                         const Engine::HttpResponse& response) {
    const auto found = streams_.find(path);
    if (found == streams_.end()) return;
    Stream& stream = *found->second;
    if (stream.request != request && stream.request != 0) return;  // an earlier stream of this location
    stream.request = 0;
    if (stream.cancelled || stream.reopenPending) return;
    if (response.outcome == Engine::HttpOutcome::Cancelled) return;  // we ended it
    // No HTTP answer came, so the database counts as unreachable until something is heard again.
    if (response.outcome != Engine::HttpOutcome::Response) NoteReachable(false);
    if (response.outcome == Engine::HttpOutcome::Response && response.status == 307) {
        // The protocol moves a stream to another host of the database this way.
        return FollowStreamRedirect(stream, response);
    }
    if (response.outcome == Engine::HttpOutcome::Response && response.status == 401) {
        // One renewal is tried between two heard events; a second 401 before the next event gives
        // the stream up.
        if (!stream.refreshedToken) return ReopenWithNewToken(stream);
        return CancelStream(stream, "refused: " + Failure(response));
    }
    // A 403 or 404 would most likely come back on every retry, so it ends the stream, while a 503
    // is tried again below.
    if (response.outcome == Engine::HttpOutcome::Response && response.status >= 400 && response.status < 500)
        return CancelStream(stream, "refused: " + Failure(response));
    ScheduleReopen(stream, response.IsSuccess() ? std::string("the server ended it") : Failure(response));
}

void RestRealtimeDatabase::FollowStreamRedirect(Stream& stream, const Engine::HttpResponse& response) {
    Engine::HttpRequest target;
    target.url = response.HeaderValue("Location");
    Engine::HttpRequest configured;
    configured.url = databaseUrl_;
    // The token travels to the new address, so that address must use https and lie on the
    // database's own hosts.
    if (target.url.rfind("https://", 0) != 0 || !OnDatabaseHosts(configured.Host(), target.Host())) {
        return CancelStream(stream, "refused: redirected to an address outside the database");
    }
    // The count goes back to 0 with the next put or patch, so only redirects without data in
    // between add up.
    if (++stream.redirects > MAX_STREAM_REDIRECTS)
        return CancelStream(stream, "refused: redirected more than " + std::to_string(MAX_STREAM_REDIRECTS) + " times");
    log().Debug("Listening at " + Shown(stream.path) + " moves to " + target.Host());
    StartStream(stream.path, stream.token, target.url);
}

void RestRealtimeDatabase::ScheduleReopen(Stream& stream, const std::string& why) {
    // Doubles with each failure: after 0, 1, 2 and 3 failures the factor is 1, 2, 4 and 8. The
    // exponent stops at 16, which keeps the shift within range however long the outage lasts.
    const auto factor = std::chrono::milliseconds::rep{1} << std::min(stream.failures, 16);
    const std::chrono::milliseconds delay = std::min<std::chrono::milliseconds>(options_.firstReopenDelay * factor,
                                                                                options_.longestReopenDelay);
    ++stream.failures;
    stream.reopenPending = true;
    log().Warning("Listening at " + Shown(stream.path) + " dropped (" + why + "), reopening in " +
                  std::to_string(delay.count()) + " ms");
    reopenTimer_.Schedule(delay, [this, alive = std::weak_ptr<int>(alive_), path = stream.path] {
        Engine::Services::Dispatcher().Post([this, alive, path] {
            if (!alive.lock()) return;
            const auto found = streams_.find(path);
            // Looked up again by path, since the stream may have been closed, cancelled or already
            // reopened during the wait.
            if (found != streams_.end() && found->second->reopenPending && !found->second->cancelled) Open(path);
        });
    });
}

void RestRealtimeDatabase::ReopenWithNewToken(Stream& stream) {
    if (stream.request != 0) {
        const auto request = stream.request;
        stream.request = 0;
        Engine::Services::Http().Cancel(request);
    }
    // Set before Open, so that a 401 for the renewed token cancels the stream instead of renewing
    // without end.
    stream.refreshedToken = true;
    Open(stream.path, true);
}

// Gives the stream up and tells its listeners why. The entry stays in streams_ marked as
// cancelled, which is how AddListener knows to open it again.
void RestRealtimeDatabase::CancelStream(Stream& stream, const std::string& why) {
    const std::string message = "Listening at " + Shown(stream.path) + " " + why;
    log().Error(message);
    // Set before anything is cancelled or delivered, so a listener that answers the error by
    // adding a new one finds the stream cancelled and reopens it.
    stream.cancelled = true;
    stream.reopenPending = false;
    if (stream.request != 0) {
        const auto request = stream.request;
        stream.request = 0;
        Engine::Services::Http().Cancel(request);
    }
    std::vector<ListenerId> heard;
    for (auto& [id, registration] : listeners_) {
        if (registration.path != stream.path || registration.detached) continue;
        // A detached listener hears nothing more, even if the stream is opened again later; it has
        // to be added anew.
        registration.detached = true;
        heard.push_back(id);
    }
    for (const auto id : heard) Deliver(id, DatabaseEvent{DatabaseError{message}, std::nullopt});
}

void RestRealtimeDatabase::CloseStream(const std::string& path) {
    const auto found = streams_.find(path);
    if (found == streams_.end()) return;
    const auto request = found->second->request;
    // Erased before the cancel, so the ending request finds no stream and triggers no reopening.
    streams_.erase(found);
    if (request != 0) Engine::Services::Http().Cancel(request);
}

// Raises the reconnected event once per outage: the first failure sets the flag, the first answer
// afterwards clears it, and further answers do nothing.
void RestRealtimeDatabase::NoteReachable(bool reachable) {
    if (!reachable) {
        unreachable_ = true;
        return;
    }
    if (!unreachable_) return;
    unreachable_ = false;
    // Posted instead of raised here, because callers are still in the middle of handling an answer
    // or a stream piece.
    Engine::Services::Dispatcher().Post([this, alive = std::weak_ptr<int>(alive_)] {
        if (alive.lock()) RaiseReconnected();
    });
}

}  // namespace Tavorin::Tessaro::Shared::Model::Database
