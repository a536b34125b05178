#pragma once
// The cloud's identity service over the HTTP seam (the Identity Toolkit REST protocol, the API
// key in the "X-Goog-Api-Key" header): anonymous sign-up, sign-in with a Facebook access token
// as the "facebook.com" credential (also linking the signed-in anonymous user to it), deletion
// of the current user, and short-lived ID tokens, refreshed at the secure-token endpoint
// before they expire or when a server refused one.
//
// The current user is kept in the settings store (CloudUser), so a restart goes on as the same
// user. Every token, the Facebook one included, travels in a body or a header marked secret,
// is registered with the secret registry and is never part of a log line or an error text.
// Every operation answers its callback exactly once, on the main thread (an operation refused
// before it reaches the network answers on the next frame).
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Core/DateTime.h"
#include "Engine/Core/Event.h"
#include "Engine/Services/HttpResponse.h"
#include "Game/Model/Database/CloudSettings.h"
#include "Game/Model/Database/CloudUser.h"

namespace Tavorin::Tessaro::Game::Model::Database {

class IdentityClient {
public:
    static constexpr const char* FACEBOOK_PROVIDER = "facebook.com";
    // The service's code for a Facebook account that another cloud user already owns.
    static constexpr const char* ALREADY_LINKED_CODE = "FEDERATED_USER_ID_ALREADY_LINKED";
    static constexpr const char* ALREADY_ASSOCIATED_MESSAGE =
        "This credential is already associated with a different user account.";
    // A token with less life than this left is refreshed before it is handed out.
    static constexpr std::chrono::seconds REFRESH_MARGIN{300};
    static constexpr std::chrono::milliseconds DEFAULT_TIMEOUT{30'000};

    enum class Outcome { Completed, Failed, Cancelled };
    struct Result {
        Outcome outcome = Outcome::Failed;
        // Why it failed, secrets masked; empty when completed.
        std::string error;
        bool completed() const { return outcome == Outcome::Completed; }
    };
    using Callback = std::function<void(const Result& result)>;
    using TokenCallback = std::function<void(const Result& result, const std::string& idToken)>;

    // Reads the user kept from an earlier run.
    explicit IdentityClient(CloudSettings settings);
    ~IdentityClient();
    IdentityClient(const IdentityClient&) = delete;
    IdentityClient& operator=(const IdentityClient&) = delete;

    // The signed-in user, or null.
    const CloudUser* currentUser() const;
    // Raised when a sign-in, link or sign-out changed the signed-in user or its kind.
    Engine::Event<>& OnUserChanged();

    void SignInAnonymously(Callback callback);
    // Adds the Facebook account to the signed-in anonymous user, who keeps its id. Fails with
    // ALREADY_ASSOCIATED_MESSAGE when the account belongs to another user.
    void LinkWithFacebook(const std::string& accessToken, Callback callback);
    // Signs in as the user that owns the Facebook account (a new one when nobody does).
    void SignInWithFacebook(const std::string& accessToken, Callback callback);
    // Deletes the signed-in user at the service; on success nobody is signed in.
    void DeleteCurrentUser(Callback callback);
    // Forgets the signed-in user on this device.
    void SignOut();

    // A valid ID token of the signed-in user: the one held when it has life left, else a new
    // one from the refresh token. `forceRefresh` always asks for a new one (after a server
    // refused the held one). Requests while one refresh runs share its answer.
    void GetIdToken(bool forceRefresh, TokenCallback callback);
    // The ID token held now, for callers that cannot wait (empty when none is held); a server
    // that refuses it is answered by GetIdToken(true).
    std::string heldIdToken() const;

    static void SetTimeout(std::chrono::milliseconds timeout);
    static std::chrono::milliseconds Timeout();

private:
    struct State;
    using JsonCallback = std::function<void(const Result& result, const nlohmann::json& body)>;

    // POSTs a JSON body to the identity service's `endpoint` ("accounts:signUp", ...).
    void PostAccounts(const std::string& endpoint, const nlohmann::json& body, JsonCallback callback);
    void SignInWithIdp(const std::string& accessToken, const std::string& linkIdToken, Callback callback);
    void Refresh();
    // Answers on the next frame: a refused operation never answers inside the call itself.
    static void AnswerLater(std::function<void()> answer);

    std::shared_ptr<State> state_;
};

}  // namespace Tavorin::Tessaro::Game::Model::Database
