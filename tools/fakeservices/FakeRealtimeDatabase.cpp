/*
 * Serves a JSON tree in memory over loopback HTTP, with access rules, conditional writes and event
 * streams. Handle takes every request: it waits out any set delay, checks the token, then hands
 * over to Read, Change or Listen. Change builds the new tree beside the old one and swaps it in
 * only when the rules and the ETag agree; Notify then queues events on the streams whose value
 * differs. Each stream's content provider drains its own queue on a server thread. One mutex
 * guards the shared state, and one condition variable wakes streams, delayed answers and waiting
 * tests, so code that changes what they wait for must notify it.
 */
#include "FakeRealtimeDatabase.h"

#include <iomanip>
#include <sstream>
#include <thread>
#include <vector>

namespace Tavorin::Tessaro::Tools::FakeServices {

// The tree helpers are the server's own, apart from the client's, so that a fault in the
// client's copy of them cannot hide in the fake.
namespace {

// The longest a stream waits before it looks at its token again. An expired token does not end the
// wait itself, so this also bounds how late a quiet stream notices.
constexpr auto KEEP_ALIVE = std::chrono::milliseconds(250);

// Empty parts are dropped, so "/a//b/" and "a/b" both give a, b, and the root gives no keys at
// all.
std::vector<std::string> Keys(const std::string& path) {
    std::vector<std::string> keys;
    std::stringstream in(path);
    for (std::string key; std::getline(in, key, '/');)
        if (!key.empty()) keys.push_back(key);
    return keys;
}

// The inverse of Keys, without a leading slash; `from` equal to the size gives "".
// Joined(Keys(path)) is the one spelling used where paths are compared as strings or serve as map
// keys.
std::string Joined(const std::vector<std::string>& keys, std::size_t from = 0) {
    std::string path;
    for (std::size_t i = from; i < keys.size(); ++i) path += (path.empty() ? "" : "/") + keys[i];
    return path;
}

// A missing location, a step below a scalar or array, and an empty object all read as null,
// because the tree does not tell "empty" from "absent". The result is a copy.
nlohmann::json At(const nlohmann::json& tree, const std::string& path) {
    const nlohmann::json* node = &tree;
    for (const auto& key : Keys(path)) {
        if (!node->is_object() || !node->contains(key)) return nullptr;
        node = &(*node)[key];
    }
    return node->is_object() && node->empty() ? nlohmann::json(nullptr) : *node;
}

// Drops null members from the leaves up, so an object emptied on the way goes too:
// {"a":{"b":null},"c":1} becomes {"c":1}. Arrays are returned as they are.
nlohmann::json Pruned(const nlohmann::json& value) {
    if (!value.is_object()) return value;
    nlohmann::json kept = nlohmann::json::object();
    for (const auto& [key, child] : value.items())
        if (auto pruned = Pruned(child); !pruned.is_null()) kept[key] = std::move(pruned);
    return kept.empty() ? nlohmann::json(nullptr) : kept;
}

// Stores the pruned value, or removes the location when nothing is left of it. Scalars on the way
// are replaced by objects: writing 1 to "a/b" over {"a":5} gives {"a":{"b":1}}.
void Put(nlohmann::json& tree, const std::string& path, const nlohmann::json& value) {
    const auto keys = Keys(path);
    if (keys.empty()) {
        tree = Pruned(value);
        // The root stays an object even when emptied, unlike the nodes below it.
        if (tree.is_null()) tree = nlohmann::json::object();
        return;
    }
    // For "a/b/c" this ends up as the root, a and b, so nodes[i] is the child of nodes[i - 1]
    // under keys[i - 1]. The clean-up at the end relies on that offset.
    std::vector<nlohmann::json*> nodes{&tree};
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        auto& node = *nodes.back();
        if (!node.is_object()) node = nlohmann::json::object();
        nodes.push_back(&node[keys[i]]);
    }
    auto& parent = *nodes.back();
    if (!parent.is_object()) parent = nlohmann::json::object();
    if (auto pruned = Pruned(value); pruned.is_null()) parent.erase(keys.back());
    else parent[keys.back()] = std::move(pruned);
    // Parents left empty go too.
    for (std::size_t i = nodes.size() - 1; i > 0; --i) {
        // The first parent that still holds something ends the climb, since those above it are
        // then not empty either. Going from the deepest up means an erased node is not touched
        // again.
        if (!nodes[i]->is_object() || !nodes[i]->empty()) break;
        nodes[i - 1]->erase(keys[i - 1]);
    }
}

// Equal values get equal tags because the JSON library keeps object keys sorted when it dumps
// them. The fixed tag for null lets a client write only if the location is still absent.
std::string ETagOf(const nlohmann::json& value) {
    if (value.is_null()) return "null_etag";
    std::ostringstream text;
    text << std::hex << std::setw(16) << std::setfill('0') << std::hash<std::string>{}(value.dump());
    return text.str();
}

// Only fills in the answer; callers count the refusal themselves, under the lock.
void Refuse(httplib::Response& response, int status, const std::string& error) {
    response.status = status;
    response.set_content(nlohmann::json{{"error", error}}.dump(), "application/json");
}

// The blank line ends the event. dump() without indentation escapes line breaks inside strings, so
// the data stays on its one line.
std::string Event(const std::string& name, const nlohmann::json& data) {
    return "event: " + name + "\ndata: " + data.dump() + "\n\n";
}

// `inner` relative to `outer`, when it lies at or below it.
std::optional<std::string> Below(const std::string& outer, const std::string& inner) {
    // Comparing key by key keeps "a/bc" from counting as below "a/b". For outer "a/b", inner
    // "a/b/c/d" gives "/c/d" and "a/b" itself gives "/".
    const auto outerKeys = Keys(outer);
    const auto innerKeys = Keys(inner);
    if (innerKeys.size() < outerKeys.size()) return std::nullopt;
    for (std::size_t i = 0; i < outerKeys.size(); ++i)
        if (outerKeys[i] != innerKeys[i]) return std::nullopt;
    return "/" + Joined(innerKeys, outerKeys.size());
}

}  // namespace

// Shared by the list of open streams and the callbacks of its HTTP response, so it outlives its
// removal from the list while a callback still runs. Its queue and flags are guarded by the
// database's mutex.
struct FakeRealtimeDatabase::Stream {
    std::string path;
    std::string token;
    std::deque<std::string> outgoing;
    bool ending = false;  // ends after what is queued
    bool broken = false;  // breaks off without ending properly
};

DatabaseRules FakeRealtimeDatabase::RepositoryRules() { return DatabaseRules::Load(TESSARO_DATABASE_RULES); }

nlohmann::json FakeRealtimeDatabase::Claims(const std::string& uid, const std::string& facebookId) {
    nlohmann::json identities = nlohmann::json::object();
    // The rules see identities as lists of ids, so even a single id is wrapped in an array.
    if (!facebookId.empty()) identities["facebook.com"] = nlohmann::json::array({facebookId});
    return {{"uid", uid},
            {"provider", facebookId.empty() ? "anonymous" : "facebook.com"},
            {"token",
             {{"firebase",
               {{"identities", identities}, {"sign_in_provider", facebookId.empty() ? "anonymous" : "facebook.com"}}}}}};
}

FakeRealtimeDatabase::FakeRealtimeDatabase(const TestCertificates& certificates, DatabaseRules rules)
    : rules_(std::move(rules)), server_(certificates) {
    // Every open stream holds a worker of its own.
    server_.SetWorkerThreads(64);
    // All methods share one handler. The pattern also matches "/.json", which is the root. Routes
    // are registered before Start, as requests may arrive from then on.
    const auto handle = [this](const httplib::Request& request, httplib::Response& response) { Handle(request, response); };
    for (const char* method : {"GET", "PUT", "PATCH", "DELETE"}) server_.Route(method, R"(/.*\.json)", handle);
    server_.Start();
}

FakeRealtimeDatabase::~FakeRealtimeDatabase() {
    {
        // Set under the lock so that a thread between checking its condition and going to sleep
        // cannot miss it. Streams and delayed answers then return, which lets the server join its
        // threads when it is destroyed next.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
}

void FakeRealtimeDatabase::AddToken(const std::string& token, nlohmann::json claims) {
    std::lock_guard lock(mutex_);
    tokens_[token] = std::move(claims);
    // Adding a token again makes an expired one valid once more.
    expired_.erase(token);
}

void FakeRealtimeDatabase::ExpireToken(const std::string& token) {
    {
        std::lock_guard lock(mutex_);
        expired_.insert(token);
    }
    changed_.notify_all();
}

// A check replaces the table entirely: AddToken and ExpireToken have no effect on the outcome
// while it is set. An empty function brings the table back.
void FakeRealtimeDatabase::SetTokenCheck(TokenCheck check) {
    std::lock_guard lock(mutex_);
    tokenCheck_ = std::move(check);
}

void FakeRealtimeDatabase::TrustIdentity(const FakeIdentityToolkit& identity) {
    // Asked anew at every request and every quiet moment of a stream, so a token the identity fake
    // has expired is refused without telling this class.
    SetTokenCheck([&identity](const std::string& token) -> std::optional<nlohmann::json> {
        const auto claims = identity.Verify(token);
        if (!claims) return std::nullopt;
        return Claims(claims->uid, claims->facebookId);
    });
}

// Takes the lock itself, so callers must not hold it. The check is copied and called outside the
// lock, because it runs foreign code that may lock or call back. With a check in place, every
// refusal counts as Expired; Unknown comes only from the table.
std::pair<FakeRealtimeDatabase::TokenState, nlohmann::json> FakeRealtimeDatabase::CheckToken(const std::string& token) const {
    TokenCheck check;
    {
        std::lock_guard lock(mutex_);
        check = tokenCheck_;
        if (!check) {
            if (expired_.contains(token)) return {TokenState::Expired, nullptr};
            const auto found = tokens_.find(token);
            if (found == tokens_.end()) return {TokenState::Unknown, nullptr};
            return {TokenState::Valid, found->second};
        }
    }
    auto claims = check(token);
    if (!claims) return {TokenState::Expired, nullptr};
    return {TokenState::Valid, std::move(*claims)};
}

nlohmann::json FakeRealtimeDatabase::Value(const std::string& path) const {
    std::lock_guard lock(mutex_);
    return At(tree_, path);
}

nlohmann::json FakeRealtimeDatabase::Tree() const {
    std::lock_guard lock(mutex_);
    return tree_;
}

void FakeRealtimeDatabase::Write(const std::string& path, nlohmann::json value) {
    {
        std::lock_guard lock(mutex_);
        // Notify needs the old tree to tell which streams see a difference.
        const auto before = tree_;
        Put(tree_, path, Resolve(std::move(value)));
        Notify(before, path, std::nullopt);
    }
    changed_.notify_all();
}

void FakeRealtimeDatabase::Update(const std::string& path, const nlohmann::json& children) {
    {
        std::lock_guard lock(mutex_);
        const auto before = tree_;
        nlohmann::json resolved = nlohmann::json::object();
        for (const auto& [key, value] : children.items()) {
            // Resolved once and used for both the tree and the event, so a server time is the same
            // in each. A key may itself contain slashes, since Put splits the joined path.
            resolved[key] = Resolve(value);
            Put(tree_, path + "/" + key, resolved[key]);
        }
        Notify(before, path, resolved);
    }
    changed_.notify_all();
}

void FakeRealtimeDatabase::InjectConcurrentWrite(const std::string& path, nlohmann::json value) {
    std::lock_guard lock(mutex_);
    // Stored under the same spelling Handle gives request paths. Several values for one path queue
    // up, and each conditional write there consumes one.
    concurrentWrites_[Joined(Keys(path))].push_back(std::move(value));
}

void FakeRealtimeDatabase::SetNow(std::int64_t milliseconds) {
    std::lock_guard lock(mutex_);
    now_ = milliseconds;
}

void FakeRealtimeDatabase::SetOffline(bool offline) {
    {
        std::lock_guard lock(mutex_);
        offline_ = offline;
    }
    if (offline) {
        // Switched before the streams are dropped, so a client that reconnects the moment its
        // stream breaks already meets the offline server. Going online again does not revive those
        // streams.
        server_.SetBehaviour(LoopbackServer::Behaviour::CloseConnection);
        DropStreams();
    } else {
        server_.SetBehaviour(LoopbackServer::Behaviour::Answer);
    }
}

void FakeRealtimeDatabase::SetFailureStatus(int status) {
    if (status == 0) server_.SetBehaviour(LoopbackServer::Behaviour::Answer);
    else server_.SetBehaviour(LoopbackServer::Behaviour::FailWithStatus, status);
}

void FakeRealtimeDatabase::SetAnswerDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    answerDelay_ = delay;
}

void FakeRealtimeDatabase::DropStreams() { EndStreams("", true); }
void FakeRealtimeDatabase::CancelStreams() { EndStreams(Event("cancel", "Permission denied"), false); }
void FakeRealtimeDatabase::RevokeStreams() { EndStreams(Event("auth_revoked", "credential is no longer valid"), false); }

void FakeRealtimeDatabase::SetStreamsSilent(bool silent) {
    {
        std::lock_guard lock(mutex_);
        streamsSilent_ = silent;
    }
    changed_.notify_all();
}

// With `broken` set, the provider gives up at once and queued events are lost; otherwise the
// queue, with `lastEvent` at its end, is sent before the stream closes properly. Only streams open
// now are affected.
void FakeRealtimeDatabase::EndStreams(const std::string& lastEvent, bool broken) {
    {
        std::lock_guard lock(mutex_);
        for (const auto& stream : streams_) {
            if (!lastEvent.empty()) stream->outgoing.push_back(lastEvent);
            // From here on Notify skips the stream, so nothing is queued behind the last event.
            stream->ending = true;
            stream->broken = broken;
        }
    }
    changed_.notify_all();
}

// A stream told to end is counted until its response has been released, so after ending streams
// use WaitForOpenStreams(0) rather than reading this at once.
std::size_t FakeRealtimeDatabase::OpenStreams() const {
    std::lock_guard lock(mutex_);
    return streams_.size();
}

bool FakeRealtimeDatabase::WaitForOpenStreams(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return streams_.size() == count; });
}

// Counts client requests, so a PATCH of several children is one. Write and Update are not counted.
int FakeRealtimeDatabase::acceptedWrites() const {
    std::lock_guard lock(mutex_);
    return acceptedWrites_;
}

// Counts 401 answers, for refused tokens as well as for reads, writes and streams the rules deny.
// Malformed bodies (400) and stale ETags (412) are not included.
int FakeRealtimeDatabase::refusedRequests() const {
    std::lock_guard lock(mutex_);
    return refusedRequests_;
}

// Reads the set time, so the lock must be held. With SetNow(1000),
// {"n":7,"at":{".sv":"timestamp"}} becomes {"n":7,"at":1000}.
nlohmann::json FakeRealtimeDatabase::Resolve(nlohmann::json value) const {
    // Only an object with exactly this one member is the placeholder.
    if (value == nlohmann::json{{".sv", "timestamp"}}) {
        if (now_) return *now_;
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
    if (value.is_object())
        for (auto& [key, child] : value.items()) child = Resolve(child);
    return value;
}

void FakeRealtimeDatabase::WaitBeforeAnswering() {
    std::unique_lock lock(mutex_);
    // The wait releases the lock, so other requests go on meanwhile. Only shutdown cuts it short;
    // other notifications find the condition false and the wait continues.
    if (answerDelay_.count() > 0) changed_.wait_for(lock, answerDelay_, [&] { return stopping_; });
}

std::optional<nlohmann::json> FakeRealtimeDatabase::Authenticate(const httplib::Request& request,
                                                                 httplib::Response& response) {
    // An optional holding null is not the same as an empty one: the request goes on
    // unauthenticated, and the rules decide what it may do.
    if (!request.has_param("auth")) return nlohmann::json(nullptr);
    const auto [state, claims] = CheckToken(request.get_param_value("auth"));
    if (state == TokenState::Valid) return claims;
    Refuse(response, 401, state == TokenState::Expired ? "Auth token is expired" : "Could not parse auth token.");
    // Locked only now, because CheckToken takes the same mutex.
    std::lock_guard lock(mutex_);
    ++refusedRequests_;
    return std::nullopt;
}

void FakeRealtimeDatabase::Handle(const httplib::Request& request, httplib::Response& response) {
    WaitBeforeAnswering();
    const std::string target = request.matches[0];
    // "/a/b.json" loses its five last characters and its leading slash and becomes "a/b".
    const std::string path = Joined(Keys(target.substr(0, target.size() - 5)));  // without ".json"
    const auto auth = Authenticate(request, response);
    if (!auth) return;
    // A stream also gets the raw token, because it has to check it again while it stays open.
    if (request.method == "GET" && request.get_header_value("Accept") == "text/event-stream")
        return Listen(path, *auth, request.get_param_value("auth"), response);
    if (request.method == "GET") return Read(path, *auth, request, response);
    Change(request.method, path, *auth, request, response);
}

void FakeRealtimeDatabase::Read(const std::string& path, const nlohmann::json& auth, const httplib::Request& request,
                                httplib::Response& response) {
    std::lock_guard lock(mutex_);
    if (!rules_.CanRead(path, auth, tree_)) {
        ++refusedRequests_;
        return Refuse(response, 401, "Permission denied");
    }
    // A location without data is answered with the body null, not with an error.
    const auto value = At(tree_, path);
    if (request.get_header_value("X-Firebase-ETag") == "true") response.set_header("ETag", ETagOf(value));
    response.set_content(value.dump(), "application/json");
}

void FakeRealtimeDatabase::Change(const std::string& method, const std::string& path, const nlohmann::json& auth,
                                  const httplib::Request& request, httplib::Response& response) {
    // DELETE keeps the null, so from here on it behaves as a PUT of null, which Put turns into a
    // removal.
    nlohmann::json body = nullptr;
    if (method != "DELETE") {
        // Parsing without exceptions yields a discarded value on bad input. A PATCH must be an
        // object because its members are the children to write.
        body = nlohmann::json::parse(request.body, nullptr, false);
        if (body.is_discarded() || (method == "PATCH" && !body.is_object()))
            return Refuse(response, 400, "Invalid data; couldn't parse JSON object, array, or value.");
    }
    {
        std::lock_guard lock(mutex_);
        // Another client that got there between this client's read and its write.
        if (request.has_header("if-match")) {
            // The injected write goes in before the new tree is copied and the ETag compared, so
            // this request meets it as a real race. It bypasses the rules and stays even when this
            // request is then refused.
            auto& pending = concurrentWrites_[path];
            if (!pending.empty()) {
                const auto before = tree_;
                Put(tree_, path, Resolve(std::move(pending.front())));
                pending.pop_front();
                Notify(before, path, std::nullopt);
            }
        }
        // The request is applied to a copy, so a refusal further down leaves the tree as it was
        // and the rules can see both states.
        nlohmann::json after = tree_;
        nlohmann::json resolved = Resolve(std::move(body));
        std::vector<std::string> written;
        if (method == "PATCH") {
            for (const auto& [key, value] : resolved.items()) {
                Put(after, path + "/" + key, value);
                written.push_back(path + "/" + key);
            }
        } else {
            Put(after, path, resolved);
            written.push_back(path);
        }
        // Each written location is judged against the finished new tree, so children of one PATCH
        // may depend on each other. One refusal rejects them all. This comes before the ETag
        // check, so a forbidden write gets 401 even when its tag is stale.
        for (const auto& location : written) {
            if (!rules_.CanWrite(location, auth, tree_, after)) {
                ++refusedRequests_;
                return Refuse(response, 401, "Permission denied");
            }
        }
        const auto current = At(tree_, path);
        // With "null_etag" the write goes through only while the location is empty.
        if (request.has_header("if-match") && request.get_header_value("if-match") != ETagOf(current)) {
            response.status = 412;
            // The current tag and value go back with the 412, so the client can redo its change
            // without reading again.
            response.set_header("ETag", ETagOf(current));
            response.set_content(current.dump(), "application/json");
            return;
        }
        const auto before = tree_;
        tree_ = std::move(after);
        ++acceptedWrites_;
        Notify(before, path, method == "PATCH" ? std::optional<nlohmann::json>(resolved) : std::nullopt);
        // A PATCH is answered with the children it sent, placeholders filled in; PUT and DELETE
        // with what is now stored, which is null after a removal.
        const auto stored = method == "PATCH" ? resolved : At(tree_, path);
        response.set_header("ETag", ETagOf(At(tree_, path)));
        response.set_content(stored.dump(), "application/json");
    }
    changed_.notify_all();
}

// Call it after the tree has been changed, with a copy from before. It only queues events; the
// caller wakes the streams after releasing the lock.
void FakeRealtimeDatabase::Notify(const nlohmann::json& before, const std::string& path,
                                  const std::optional<nlohmann::json>& patch) {
    for (const auto& stream : streams_) {
        if (stream->ending) continue;
        const auto old = At(before, stream->path);
        const auto now = At(tree_, stream->path);
        // A write that leaves the stream's value the same is not told, even when it lies within
        // its location.
        if (old == now) continue;
        // A stream at "a" hears a write to "a/b/c" as a change at "/b/c". When the write lies
        // above the stream, as "a" does for a stream at "a/b", the stream gets its whole new value
        // as a "put" of "/" instead.
        if (const auto relative = Below(stream->path, path)) {
            if (patch) stream->outgoing.push_back(Event("patch", {{"path", *relative}, {"data", *patch}}));
            else stream->outgoing.push_back(Event("put", {{"path", *relative}, {"data", At(tree_, path)}}));
        } else {
            stream->outgoing.push_back(Event("put", {{"path", "/"}, {"data", now}}));
        }
    }
}

void FakeRealtimeDatabase::Listen(const std::string& path, const nlohmann::json& auth, const std::string& token,
                                  httplib::Response& response) {
    auto stream = std::make_shared<Stream>();
    stream->path = path;
    stream->token = token;
    {
        // The first value is taken and the stream listed under one lock, so no change can fall
        // between the two and go unheard.
        std::lock_guard lock(mutex_);
        if (!rules_.CanRead(path, auth, tree_)) {
            ++refusedRequests_;
            return Refuse(response, 401, "Permission denied");
        }
        stream->outgoing.push_back(Event("put", {{"path", "/"}, {"data", At(tree_, path)}}));
        streams_.push_back(stream);
    }
    changed_.notify_all();
    response.set_header("Cache-Control", "no-cache");
    // The HTTP library calls the provider again and again while it returns true; each call waits
    // once and sends what has gathered. Returning false breaks the connection off.
    response.set_chunked_content_provider(
        "text/event-stream",
        [this, stream](std::size_t, httplib::DataSink& sink) {
            std::unique_lock lock(mutex_);
            changed_.wait_for(lock, KEEP_ALIVE, [&] {
                return stopping_ || (!streamsSilent_ && (stream->ending || !stream->outgoing.empty()));
            });
            // Comes before the silent check, so shutdown and dropped streams get through even
            // while streams are silent.
            if (stopping_ || (stream->broken && stream->ending)) return false;
            if (streamsSilent_) return true;  // asked again after the next wait
            if (stream->outgoing.empty() && !stream->ending) {
                // A quiet moment: the token may have run out meanwhile.
                lock.unlock();
                // CheckToken takes the lock, hence the release around it. Changes queued in that
                // gap are sent ahead of the event added below. A stream opened without a token has
                // nothing to expire.
                const bool valid = stream->token.empty() || CheckToken(stream->token).first == TokenState::Valid;
                lock.lock();
                if (!valid) {
                    stream->outgoing.push_back(Event("auth_revoked", "credential is no longer valid"));
                    stream->ending = true;
                } else {
                    stream->outgoing.push_back(Event("keep-alive", nullptr));
                }
            }
            // Taken out together with the ending flag, then written without the lock: a slow
            // client would otherwise hold up the whole database. An event queued after this waits
            // for the next call.
            const auto pieces = std::move(stream->outgoing);
            stream->outgoing.clear();
            const bool ending = stream->ending;
            lock.unlock();
            for (const auto& piece : pieces)
                if (!sink.write(piece.data(), piece.size())) return false;
            // Ends the chunked answer properly, after the last event has been written; a client
            // can tell this from a broken stream.
            if (ending) sink.done();
            return true;
        },
        [this, stream](bool) {
            {
                std::lock_guard lock(mutex_);
                // Runs once the response is over, however it ended. The notification after it is
                // what WaitForOpenStreams waits for.
                streams_.remove(stream);
            }
            changed_.notify_all();
        });
}

}  // namespace Tavorin::Tessaro::Tools::FakeServices
