#pragma once
// The cloud's identity service as the game speaks it: POST /v1/accounts:signUp (anonymous),
// /v1/accounts:signInWithIdp (a Facebook access token as credential, linking the user of an
// "idToken" when one is given), /v1/accounts:delete and the secure-token endpoint POST
// /v1/token (refresh). Every route wants the API key in "X-Goog-Api-Key" and refuses one in the
// address. Facebook tokens are known from a table the test fills; ID tokens are short-lived
// and can be expired at once, so callers see a refused token and refresh.
//
// Other fakes (the functions, the database) ask Verify who an ID token belongs to.
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LoopbackServer.h"

namespace Tavorin::Tessaro::Tools::FakeServices {

// What an ID token says of its user: the cloud user id and the linked Facebook id, if any.
struct IdentityClaims {
    std::string uid;
    std::string facebookId;  // empty for an anonymous user
};

class FakeIdentityToolkit {
public:
    struct User {
        std::string facebookId;  // empty while anonymous
    };

    FakeIdentityToolkit(const TestCertificates& certificates, std::string apiKey);

    LoopbackServer& Server() { return server_; }

    // The Facebook user a Facebook access token stands for.
    void AddFacebookToken(const std::string& accessToken, const std::string& facebookId);
    // How long new ID tokens live, as the answers say and as Verify holds them.
    void SetIdTokenLifetime(std::chrono::seconds lifetime);
    // Every ID token given so far stops being valid (refresh tokens stay).
    void ExpireIdTokens();
    // A user that owns a Facebook account already, as another device left it; its id.
    std::string AddLinkedUser(const std::string& facebookId);

    std::optional<IdentityClaims> Verify(const std::string& idToken) const;
    std::map<std::string, User> Users() const;
    // Every ID and refresh token handed out, for scans of what the game wrote.
    std::vector<std::string> IssuedTokens() const;
    // How often each route was called ("accounts:signUp", ..., "token").
    int Calls(const std::string& route) const;

private:
    struct IdToken {
        std::string uid;
        std::chrono::steady_clock::time_point expiresAt;
    };

    // False (and the answer set) without the API key in its header or with a key in the address.
    bool Authorised(const httplib::Request& request, httplib::Response& response);
    // Under the lock: new tokens for `uid` as the sign-in answers carry them.
    nlohmann::json IssueTokens(const std::string& uid, bool includeUser);
    std::optional<IdentityClaims> VerifyLocked(const std::string& idToken) const;
    std::string NewToken(const std::string& kind);

    const std::string apiKey_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> facebookTokens_;
    std::map<std::string, User> users_;
    std::map<std::string, std::string> uidByFacebookId_;
    std::map<std::string, std::string> uidByRefreshToken_;
    std::map<std::string, IdToken> idTokens_;
    std::map<std::string, int> calls_;
    std::vector<std::string> issued_;
    std::chrono::seconds idTokenLifetime_{3600};
    std::mt19937_64 random_;
    // Last: it stops serving before the tables its handlers use go away.
    LoopbackServer server_;
};

}  // namespace Tavorin::Tessaro::Tools::FakeServices
