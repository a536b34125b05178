/*
 * Signs a user in over HTTP, anonymously or with a Facebook access token, and hands out ID tokens
 * for that user, refreshing them near their expiry. The client owns one State and the HTTP
 * handlers hold it weakly, so an answer that comes after the client is gone changes nothing. Two
 * counters decide whether an answer still counts: signInSequence for sign-ins, userGeneration for
 * work begun on behalf of a user. Linking and deleting first get a token through GetIdToken and
 * then post through PostAccounts; a change of user is saved or cleared before userChanged fires.
 */
#include "Game/Model/Database/IdentityClient.h"

#include <optional>
#include <utility>

#include "Engine/Core/JsonReader.h"
#include "Engine/Services/HttpRequest.h"
#include "Engine/Services/OnlineServices.h"
#include "Engine/Services/Services.h"

namespace Tavorin::Tessaro::Game::Model::Database {
namespace {

// One value for all clients of the process. It is read when a request is built, so a change does
// not reach requests already sent.
std::chrono::milliseconds& timeoutSetting() {
    static std::chrono::milliseconds timeout = IdentityClient::DEFAULT_TIMEOUT;
    return timeout;
}

IdentityClient::Result Completed() { return {IdentityClient::Outcome::Completed, {}}; }
IdentityClient::Result Failed(std::string error) {
    // The text can carry parts of a server answer, so registered secrets are masked before any
    // callback or log sees it.
    return {IdentityClient::Outcome::Failed, Engine::Services::Secrets().Mask(error)};
}
IdentityClient::Result Cancelled(std::string error) {
    return {IdentityClient::Outcome::Cancelled, Engine::Services::Secrets().Mask(error)};
}

// The service's error code ("INVALID_ID_TOKEN", "TOKEN_EXPIRED: ...") from an error answer.
std::string ErrorCode(const nlohmann::json& body) {
    // An empty result means that no code was found; callers then leave that part out of their
    // message.
    if (!body.is_object() || !body.contains("error")) return "";
    const auto& error = body["error"];
    if (error.is_object() && error.contains("message") && error["message"].is_string())
        return Engine::ShortForMessage(error["message"].get<std::string>(), 120);
    if (error.is_string()) return Engine::ShortForMessage(error.get<std::string>(), 120);  // the token endpoint's form
    return "";
}

// A missing member and one that is no string both come back empty, so callers need a single
// empty() test for either.
std::string TextMember(const nlohmann::json& body, const char* name) {
    const auto found = body.find(name);
    return found != body.end() && found->is_string() ? found->get<std::string>() : "";
}

// "3600" as the service writes it, or a number; a missing or broken value counts as expired.
std::chrono::seconds Lifetime(const nlohmann::json& body, const char* name) {
    const auto found = body.find(name);
    if (found == body.end()) return std::chrono::seconds(0);
    try {
        // "3600" gives 3600 seconds; a text without leading digits or one too large for stoll
        // throws and ends as 0.
        if (found->is_string()) return std::chrono::seconds(std::stoll(found->get<std::string>()));
        if (const auto seconds = Engine::IntegerOf(*found)) return std::chrono::seconds(*seconds);
    } catch (const std::exception&) {
    }
    return std::chrono::seconds(0);
}

}  // namespace

// Kept apart from the client so that a late answer finds an empty weak.lock() instead of a
// dangling pointer. Continuations that also capture the client's this use it after that lock has
// succeeded.
struct IdentityClient::State {
    CloudSettings settings;
    CloudUser user;
    std::string idToken;
    Engine::DateTime idTokenExpiresAt{};
    // Grows whenever the signed-in user changes, so an answer for an earlier user changes nothing.
    std::uint64_t userGeneration = 0;
    // Grows with every sign-in and sign-out: only the answer of the latest sign-in may set the user.
    std::uint64_t signInSequence = 0;
    // True from the start of Refresh until its answer. Meanwhile further token requests join
    // tokenWaiters, so one request serves them all.
    bool refreshing = false;
    std::vector<TokenCallback> tokenWaiters;
    Engine::Event<> userChanged;

    bool signedIn() const { return user.exists(); }

    // Does not save; the caller does that once the user's fields are complete. An empty refresh
    // token keeps the one already held, since a refresh may answer without a new one. With a
    // lifetime of 0 the ID token counts as expired at once, and the next GetIdToken refreshes.
    void TakeTokens(const std::string& idTokenValue, const std::string& refreshToken, std::chrono::seconds lifetime) {
        auto& secrets = Engine::Services::Secrets();
        if (!idTokenValue.empty()) secrets.Register(idTokenValue);
        if (!refreshToken.empty()) secrets.Register(refreshToken);
        idToken = idTokenValue;
        idTokenExpiresAt = Engine::Services::Clock().UtcNow() + lifetime;
        if (!refreshToken.empty()) user.refreshToken = refreshToken;
    }

    // Raises both counters, so neither a pending sign-in nor work for the old user can take effect
    // afterwards. The event comes last: its listeners already find nobody signed in.
    void Forget() {
        ++userGeneration;
        ++signInSequence;
        idToken.clear();
        idTokenExpiresAt = {};
        user.Clear();
        userChanged.Invoke();
    }

    // The margin keeps a token from running out on its way to the server: one that expires in less
    // than REFRESH_MARGIN already counts as stale.
    bool TokenFresh() const {
        return !idToken.empty() && Engine::Services::Clock().UtcNow() + REFRESH_MARGIN < idTokenExpiresAt;
    }
};

// A loaded user has no ID token yet, so the first GetIdToken goes through a refresh with the
// stored refresh token.
IdentityClient::IdentityClient(CloudSettings settings) : state_(std::make_shared<State>()) {
    state_->settings = std::move(settings);
    state_->user.Load();
}

IdentityClient::~IdentityClient() {
    // Whoever waits for a token hears of it once, now: no answer can reach them later.
    auto waiters = std::move(state_->tokenWaiters);
    // state_ is still alive here, so a waiter's weak.lock() succeeds; the Cancelled result is what
    // makes the link and delete steps return before they use the client.
    for (const auto& waiter : waiters) waiter(Cancelled("The identity client went away"), "");
}

void IdentityClient::SetTimeout(std::chrono::milliseconds timeout) { timeoutSetting() = timeout; }
std::chrono::milliseconds IdentityClient::Timeout() { return timeoutSetting(); }

Engine::Event<>& IdentityClient::OnUserChanged() { return state_->userChanged; }

// Points into the live state: a later sign-in changes what it shows, so copy what must stay the
// same.
const CloudUser* IdentityClient::currentUser() const { return state_->signedIn() ? &state_->user : nullptr; }

// Answers known at once still go through the dispatcher, so a callback does not run inside the
// call that was given it.
void IdentityClient::AnswerLater(std::function<void()> answer) { Engine::Services::Dispatcher().Post(std::move(answer)); }

// Posts to one accounts endpoint and turns the response into a Result. Completed guarantees that
// the answer is a JSON object; its members are still for the caller to check. With a failure the
// answer may be null.
void IdentityClient::PostAccounts(const std::string& endpoint, const nlohmann::json& body, JsonCallback callback) {
    Engine::HttpRequest request;
    request.method = "POST";
    request.url = state_->settings.identityUrl + "/v1/" + endpoint;
    request.timeout = Timeout();
    request.Header("X-Goog-Api-Key", state_->settings.apiKey, true);
    request.Header("Content-Type", "application/json");
    request.body = body.dump();
    Engine::Services::Http().Send(std::move(request), [endpoint, callback = std::move(callback)](Engine::HttpResponse response) {
        // Transport failures come first, as there is no status or service answer to judge in them.
        if (response.outcome == Engine::HttpOutcome::Cancelled) return callback(Cancelled(endpoint + " was cancelled"), {});
        if (response.outcome != Engine::HttpOutcome::Response)
            return callback(Failed(endpoint + ": " + Engine::HttpOutcomeName(response.outcome) +
                                   (response.error.empty() ? "" : ": " + response.error)),
                            {});
        nlohmann::json answer;
        try {
            // Parsed before the status is looked at, because the error code sits in the body. A
            // body that does not parse becomes null, so a 502 with an HTML page still reports
            // "HTTP 502", just without a code.
            answer = Engine::ParseJson(response.body, "", {.maxBytes = 64 * 1024});
        } catch (const std::exception&) {
            answer = nullptr;
        }
        if (!response.IsSuccess()) {
            const std::string code = ErrorCode(answer);
            // rfind from position 0 is a prefix test: the code matches even with details after it,
            // but not in the middle of a text.
            if (code.rfind(ALREADY_LINKED_CODE, 0) == 0)
                return callback(Failed(std::string(ALREADY_ASSOCIATED_MESSAGE) + " (" + ALREADY_LINKED_CODE + ")"), answer);
            return callback(Failed(endpoint + ": HTTP " + std::to_string(response.status) + (code.empty() ? "" : ": " + code)),
                            answer);
        }
        if (!answer.is_object()) return callback(Failed(endpoint + ": the answer is no JSON object"), {});
        callback(Completed(), answer);
    });
}

void IdentityClient::SignInAnonymously(Callback callback) {
    const std::weak_ptr<State> weak = state_;
    // Each sign-in takes the next number: if the first took 1 and a second took 2, the first one's
    // answer finds 2 and ends as Cancelled, whichever arrives first.
    const std::uint64_t sequence = ++state_->signInSequence;
    PostAccounts("accounts:signUp", {{"returnSecureToken", true}},
                 [weak, sequence, callback = std::move(callback)](const Result& result, const nlohmann::json& body) {
                     const auto state = weak.lock();
                     if (!result.completed() || !state) return callback(state ? result : Cancelled("The identity client went away"));
                     if (state->signInSequence != sequence) return callback(Cancelled("A later sign-in replaced this one"));
                     const std::string localId = TextMember(body, "localId");
                     const std::string refreshToken = TextMember(body, "refreshToken");
                     // Checked before anything is changed, so an incomplete answer leaves the
                     // current user as it was. A missing ID token is accepted, since the refresh
                     // token can get one.
                     if (localId.empty() || refreshToken.empty())
                         return callback(Failed("accounts:signUp: the answer has no user"));
                     // Work begun for the previous user, such as a running token refresh, is void
                     // from here on.
                     ++state->userGeneration;
                     state->user.localId = localId;
                     state->user.anonymous = true;
                     state->TakeTokens(TextMember(body, "idToken"), refreshToken, Lifetime(body, "expiresIn"));
                     state->user.Save();
                     state->userChanged.Invoke();
                     callback(Completed());
                 });
}

// Attaches the Facebook account to the signed-in user, which takes that user's ID token: first
// GetIdToken, then SignInWithIdp with the token.
void IdentityClient::LinkWithFacebook(const std::string& accessToken, Callback callback) {
    if (!state_->signedIn()) return AnswerLater([callback] { callback(Failed("Nobody is signed in to link")); });
    const std::weak_ptr<State> weak = state_;
    const std::uint64_t generation = state_->userGeneration;
    GetIdToken(false, [this, weak, generation, accessToken, callback](const Result& result, const std::string& idToken) {
        const auto state = weak.lock();
        if (!result.completed() || !state) return callback(state ? result : Cancelled("The identity client went away"));
        // The user may have changed while the token was on its way; going on would link the
        // account to someone the caller did not mean.
        if (state->userGeneration != generation) return callback(Cancelled("The signed-in user changed"));
        SignInWithIdp(accessToken, idToken, callback);
    });
}

// The empty ID token means no link: the service answers with the Facebook account's own user,
// which may have another id than the current one.
void IdentityClient::SignInWithFacebook(const std::string& accessToken, Callback callback) {
    SignInWithIdp(accessToken, "", std::move(callback));
}

void IdentityClient::SignInWithIdp(const std::string& accessToken, const std::string& linkIdToken, Callback callback) {
    Engine::Services::Secrets().Register(accessToken);
    // postBody is itself form-encoded, so the token must be escaped: an "&" in it would otherwise
    // start a new field.
    nlohmann::json body = {{"postBody", "access_token=" + Engine::PercentEncode(accessToken) + "&providerId=" + FACEBOOK_PROVIDER},
                           {"requestUri", "http://localhost"},
                           {"returnIdpCredential", true},
                           {"returnSecureToken", true}};
    if (!linkIdToken.empty()) body["idToken"] = linkIdToken;
    const std::weak_ptr<State> weak = state_;
    const bool linking = !linkIdToken.empty();
    // Noted now, because the current user can change before the answer arrives.
    const std::string linkedId = linking ? state_->user.localId : "";
    const std::uint64_t sequence = ++state_->signInSequence;
    PostAccounts("accounts:signInWithIdp", body,
                 [weak, linking, linkedId, sequence, callback = std::move(callback)](const Result& result, const nlohmann::json& answer) {
                     const auto state = weak.lock();
                     if (!result.completed() || !state) return callback(state ? result : Cancelled("The identity client went away"));
                     if (state->signInSequence != sequence) return callback(Cancelled("A later sign-in replaced this one"));
                     const std::string localId = TextMember(answer, "localId");
                     const std::string refreshToken = TextMember(answer, "refreshToken");
                     if (localId.empty() || refreshToken.empty())
                         return callback(Failed("accounts:signInWithIdp: the answer has no user"));
                     // Linking keeps the anonymous user's id; anything else would be another account.
                     if (linking && localId != linkedId)
                         return callback(Failed("accounts:signInWithIdp: the link answered for another user"));
                     // A successful link keeps the id and therefore the generation, so a token
                     // refresh under way stays valid. A sign-in to another account raises it.
                     if (localId != state->user.localId) ++state->userGeneration;
                     state->user.localId = localId;
                     state->user.anonymous = false;
                     state->TakeTokens(TextMember(answer, "idToken"), refreshToken, Lifetime(answer, "expiresIn"));
                     state->user.Save();
                     state->userChanged.Invoke();
                     callback(Completed());
                 });
}

// Deletes the account on the service first and forgets the user locally when that succeeded; after
// a failure the user stays signed in.
void IdentityClient::DeleteCurrentUser(Callback callback) {
    if (!state_->signedIn()) return AnswerLater([callback] { callback(Failed("Nobody is signed in to delete")); });
    const std::weak_ptr<State> weak = state_;
    const std::uint64_t generation = state_->userGeneration;
    GetIdToken(false, [this, weak, generation, callback](const Result& result, const std::string& idToken) {
        const auto state = weak.lock();
        if (!result.completed() || !state) return callback(state ? result : Cancelled("The identity client went away"));
        if (state->userGeneration != generation) return callback(Cancelled("The signed-in user changed"));
        PostAccounts("accounts:delete", {{"idToken", idToken}},
                     [weak, generation, callback](const Result& deleted, const nlohmann::json&) {
                         const auto current = weak.lock();
                         // If another user signed in meanwhile, that one is kept, while the
                         // callback still hears that the deletion worked.
                         if (deleted.completed() && current && current->userGeneration == generation) current->Forget();
                         callback(deleted);
                     });
    });
}

// Purely local: no request is sent and the account stays on the service. Without a signed-in user,
// userChanged does not fire.
void IdentityClient::SignOut() {
    ++state_->signInSequence;  // a sign-in still on its way no longer sets the user
    if (state_->signedIn()) state_->Forget();
}

// Answers with the held token while it is fresh, otherwise after a refresh. With forceRefresh the
// held token is passed over even if it has time left.
void IdentityClient::GetIdToken(bool forceRefresh, TokenCallback callback) {
    if (!state_->signedIn()) return AnswerLater([callback] { callback(Failed("Nobody is signed in"), ""); });
    // While a refresh runs, even a fresh token is held back and the caller waits for the new one.
    if (!forceRefresh && state_->TokenFresh() && !state_->refreshing) {
        const std::string token = state_->idToken;
        return AnswerLater([callback, token] { callback(Completed(), token); });
    }
    // Queued before Refresh is called, so the answer finds this callback in the list however soon
    // it comes.
    state_->tokenWaiters.push_back(std::move(callback));
    if (!state_->refreshing) Refresh();
}

// Gives the token as it is, without checking its expiry or refreshing it; it may be empty for a
// signed-in user.
std::string IdentityClient::heldIdToken() const { return state_->signedIn() ? state_->idToken : std::string(); }

// Needs a signed-in user and no refresh under way; GetIdToken checks both. The outcome goes to
// every callback in tokenWaiters.
void IdentityClient::Refresh() {
    state_->refreshing = true;
    const std::uint64_t generation = state_->userGeneration;
    Engine::HttpRequest request;
    request.method = "POST";
    request.url = state_->settings.secureTokenUrl + "/v1/token";
    request.timeout = Timeout();
    request.Header("X-Goog-Api-Key", state_->settings.apiKey, true);
    request.Header("Content-Type", "application/x-www-form-urlencoded");
    request.body = "grant_type=refresh_token&refresh_token=" + Engine::PercentEncode(state_->user.refreshToken);
    const std::weak_ptr<State> weak = state_;
    Engine::Services::Http().Send(std::move(request), [weak, generation](Engine::HttpResponse response) {
        const auto state = weak.lock();
        // Nobody is left to answer: the destructor has already told the waiters.
        if (!state) return;
        // Reset before the waiters run, so one that asks for a token again can start a new
        // refresh.
        state->refreshing = false;
        Result result = Completed();
        std::string token;
        nlohmann::json body;
        try {
            body = Engine::ParseJson(response.body, "", {.maxBytes = 64 * 1024});
        } catch (const std::exception&) {
            body = nullptr;
        }
        if (response.outcome == Engine::HttpOutcome::Cancelled) {
            result = Cancelled("token refresh was cancelled");
        } else if (response.outcome != Engine::HttpOutcome::Response) {
            result = Failed(std::string("token refresh: ") + Engine::HttpOutcomeName(response.outcome));
        } else if (!response.IsSuccess()) {
            const std::string code = ErrorCode(body);
            result = Failed("token refresh: HTTP " + std::to_string(response.status) + (code.empty() ? "" : ": " + code));
        } else if (state->userGeneration != generation) {
            // The token belongs to the user who was signed in at the start; storing it now would
            // give it to another one.
            result = Cancelled("The signed-in user changed");
        } else if (!body.is_object() || TextMember(body, "id_token").empty() ||
                   (!TextMember(body, "user_id").empty() && TextMember(body, "user_id") != state->user.localId)) {
            // A missing user_id is accepted, a different one is not.
            result = Failed("token refresh: the answer has no token of this user");
        } else {
            const std::string previousRefreshToken = state->user.refreshToken;
            state->TakeTokens(TextMember(body, "id_token"), TextMember(body, "refresh_token"), Lifetime(body, "expires_in"));
            // The ID token is kept outside the user record, so saving is needed just when the
            // refresh token was replaced.
            if (state->user.refreshToken != previousRefreshToken) state->user.Save();
            token = state->idToken;
        }
        // Taken out of the state first: a waiter that calls GetIdToken again adds to a new list,
        // not to the one being walked.
        auto waiters = std::move(state->tokenWaiters);
        state->tokenWaiters.clear();
        for (const auto& waiter : waiters) waiter(result, token);
    });
}

}  // namespace Tavorin::Tessaro::Game::Model::Database
