/*
 * Imitates account sign-up, Facebook sign-in and linking, deletion and token refresh, all in
 * memory. Each route checks the API key, takes the mutex, counts the call and then works on the
 * shared maps of users, Facebook ids and tokens. Sign-up and sign-in issue an ID token and a
 * refresh token; the refresh token later buys new ID tokens at the token route. Verify turns an ID
 * token back into its user, which lets other fakes check callers. Facebook tokens must be added by
 * the test before the game signs in with them.
 */
#include "FakeIdentityToolkit.h"

#include <random>

namespace Tavorin::Tessaro::Tools::FakeServices {
namespace {

void Refuse(httplib::Response& response, int status, const std::string& message) {
    response.status = status;
    response.set_content(nlohmann::json{{"error", {{"code", status}, {"message", message}}}}.dump(), "application/json");
}

nlohmann::json BodyOf(const httplib::Request& request) {
    // With exceptions turned off, bad JSON gives a discarded value. That is not an object, so
    // TextMember reads every member of it as empty and the route refuses the call in its usual
    // way.
    return nlohmann::json::parse(request.body, nullptr, false);
}

std::string TextMember(const nlohmann::json& body, const char* name) {
    if (!body.is_object()) return "";
    const auto found = body.find(name);
    return found != body.end() && found->is_string() ? found->get<std::string>() : "";
}

}  // namespace

FakeIdentityToolkit::FakeIdentityToolkit(const TestCertificates& certificates, std::string apiKey)
    : apiKey_(std::move(apiKey)), random_(std::random_device{}()), server_(certificates) {
    server_.Route("POST", R"(/v1/accounts:signUp)", [this](const httplib::Request& request, httplib::Response& response) {
        if (!Authorised(request, response)) return;
        std::lock_guard lock(mutex_);
        ++calls_["accounts:signUp"];
        const std::string uid = NewToken("uid");
        users_[uid] = User{};
        response.set_content(IssueTokens(uid, true).dump(), "application/json");
    });
    server_.Route("POST", R"(/v1/accounts:signInWithIdp)", [this](const httplib::Request& request, httplib::Response& response) {
        if (!Authorised(request, response)) return;
        const auto body = BodyOf(request);
        httplib::Params credential;
        // "postBody" is a query string inside the JSON, such as
        // "access_token=abc&providerId=facebook.com", and so needs a second parse.
        httplib::detail::parse_query_text(TextMember(body, "postBody"), credential);
        std::lock_guard lock(mutex_);
        ++calls_["accounts:signInWithIdp"];
        const auto provider = credential.find("providerId");
        const auto token = credential.find("access_token");
        if (provider == credential.end() || provider->second != "facebook.com" || token == credential.end())
            return Refuse(response, 400, "INVALID_IDP_RESPONSE");
        const auto facebook = facebookTokens_.find(token->second);
        if (facebook == facebookTokens_.end()) return Refuse(response, 400, "INVALID_IDP_RESPONSE : Invalid OAuth access token.");
        const std::string facebookId = facebook->second;
        const auto owner = uidByFacebookId_.find(facebookId);
        std::string uid;
        // With an ID token the call links Facebook to that user and keeps the uid; without one it
        // signs in the linked owner or creates a new user. If the Facebook id belongs to user B
        // and the token to user A, the link is refused, while linking A to its own id again
        // succeeds.
        if (body.contains("idToken")) {
            const auto claims = VerifyLocked(TextMember(body, "idToken"));
            if (!claims) return Refuse(response, 400, "INVALID_ID_TOKEN");
            if (owner != uidByFacebookId_.end() && owner->second != claims->uid)
                return Refuse(response, 400, "FEDERATED_USER_ID_ALREADY_LINKED");
            uid = claims->uid;
        } else if (owner != uidByFacebookId_.end()) {
            uid = owner->second;
        } else {
            uid = NewToken("uid");
        }
        // The subscript creates the user entry when the uid is new, and both directions of the
        // link are stored together so that later lookups agree.
        users_[uid].facebookId = facebookId;
        uidByFacebookId_[facebookId] = uid;
        auto answer = IssueTokens(uid, true);
        answer["providerId"] = "facebook.com";
        answer["federatedId"] = "https://www.facebook.com/" + facebookId;
        response.set_content(answer.dump(), "application/json");
    });
    server_.Route("POST", R"(/v1/accounts:delete)", [this](const httplib::Request& request, httplib::Response& response) {
        if (!Authorised(request, response)) return;
        const auto body = BodyOf(request);
        std::lock_guard lock(mutex_);
        ++calls_["accounts:delete"];
        const auto claims = VerifyLocked(TextMember(body, "idToken"));
        if (!claims) return Refuse(response, 400, "INVALID_ID_TOKEN");
        // Dropping the link lets the same Facebook id sign in again later as a new user with a new
        // uid.
        if (!claims->facebookId.empty()) uidByFacebookId_.erase(claims->facebookId);
        users_.erase(claims->uid);
        // `claims` is a copy, so its uid stays usable while the token entries it was read from are
        // erased.
        std::erase_if(uidByRefreshToken_, [&](const auto& entry) { return entry.second == claims->uid; });
        std::erase_if(idTokens_, [&](const auto& entry) { return entry.second.uid == claims->uid; });
        response.set_content(R"({"kind":"identitytoolkit#DeleteAccountResponse"})", "application/json");
    });
    server_.Route("POST", R"(/v1/token)", [this](const httplib::Request& request, httplib::Response& response) {
        if (!Authorised(request, response)) return;
        httplib::Params form;
        // This route takes a form body, unlike the account routes, which take JSON.
        httplib::detail::parse_query_text(request.body, form);
        std::lock_guard lock(mutex_);
        ++calls_["token"];
        const auto grant = form.find("grant_type");
        const auto refresh = form.find("refresh_token");
        if (grant == form.end() || grant->second != "refresh_token" || refresh == form.end())
            return Refuse(response, 400, "INVALID_GRANT_TYPE");
        const auto owner = uidByRefreshToken_.find(refresh->second);
        if (owner == uidByRefreshToken_.end() || !users_.contains(owner->second))
            return Refuse(response, 400, "INVALID_REFRESH_TOKEN");
        const std::string uid = owner->second;
        const std::string idToken = NewToken("id");
        // Only the ID token is new. The answer returns the same refresh token, which therefore
        // stays usable, and earlier ID tokens run on to their own expiry.
        idTokens_[idToken] = {uid, std::chrono::steady_clock::now() + idTokenLifetime_};
        response.set_content(nlohmann::json{{"expires_in", std::to_string(idTokenLifetime_.count())},
                                            {"token_type", "Bearer"},
                                            {"refresh_token", refresh->second},
                                            {"id_token", idToken},
                                            {"user_id", uid},
                                            {"project_id", "tessaro-fake"}}
                                 .dump(),
                             "application/json");
    });
    server_.Start();
}

bool FakeIdentityToolkit::Authorised(const httplib::Request& request, httplib::Response& response) {
    // Comes before the header check, so a key in the address is refused even when the header
    // carries the right one.
    if (request.has_param("key") || request.target.find(apiKey_) != std::string::npos) {
        Refuse(response, 400, "The API key is not taken in the address.");
        return false;
    }
    if (request.get_header_value("X-Goog-Api-Key") != apiKey_) {
        Refuse(response, 400, "API key not valid. Please pass a valid API key.");
        return false;
    }
    return true;
}

// Random enough that no token is part of another token or of a user id, so a scan of the
// game's log for a token finds only that token.
std::string FakeIdentityToolkit::NewToken(const std::string& kind) {
    static constexpr char DIGITS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const std::size_t length = kind == "uid" ? 28 : 48;
    std::string token = kind == "uid" ? "" : kind == "id" ? "eyJ" : "AMf-";
    // `sizeof` counts the terminating zero, so 1 is taken off to pick among the 62 characters. A
    // uid is 28 long, an ID token 3 + 48 = 51 and a refresh token 4 + 48 = 52.
    for (std::size_t i = 0; i < length; ++i) token += DIGITS[random_() % (sizeof DIGITS - 1)];
    // User ids are left out, so IssuedTokens() lists tokens only.
    if (kind != "uid") issued_.push_back(token);
    return token;
}

// Changes the token maps and the random generator without locking, so the caller must hold
// `mutex_`. The lifetime is sent as text, in seconds.
nlohmann::json FakeIdentityToolkit::IssueTokens(const std::string& uid, bool includeUser) {
    const std::string idToken = NewToken("id");
    const std::string refreshToken = NewToken("refresh");
    idTokens_[idToken] = {uid, std::chrono::steady_clock::now() + idTokenLifetime_};
    uidByRefreshToken_[refreshToken] = uid;
    nlohmann::json answer = {{"idToken", idToken}, {"refreshToken", refreshToken}, {"expiresIn", std::to_string(idTokenLifetime_.count())}};
    if (includeUser) answer["localId"] = uid;
    return answer;
}

void FakeIdentityToolkit::AddFacebookToken(const std::string& accessToken, const std::string& facebookId) {
    std::lock_guard lock(mutex_);
    facebookTokens_[accessToken] = facebookId;
}

void FakeIdentityToolkit::SetIdTokenLifetime(std::chrono::seconds lifetime) {
    std::lock_guard lock(mutex_);
    // Applies to tokens issued from now on; those already out keep the expiry they were given.
    idTokenLifetime_ = lifetime;
}

void FakeIdentityToolkit::ExpireIdTokens() {
    std::lock_guard lock(mutex_);
    // Refresh tokens stay, so the game can recover by asking the token route for a new ID token.
    idTokens_.clear();
}

// Issues no tokens. A sign-in whose access token was added for this Facebook id gets the uid
// returned here.
std::string FakeIdentityToolkit::AddLinkedUser(const std::string& facebookId) {
    std::lock_guard lock(mutex_);
    const std::string uid = NewToken("uid");
    users_[uid] = User{facebookId};
    uidByFacebookId_[facebookId] = uid;
    return uid;
}

std::optional<IdentityClaims> FakeIdentityToolkit::Verify(const std::string& idToken) const {
    std::lock_guard lock(mutex_);
    return VerifyLocked(idToken);
}

// For handlers that already hold `mutex_`, where calling Verify would lock it twice. Expiry uses
// the steady clock, so changes to the system time don't affect it, and a token is refused from its
// exact expiry moment on.
std::optional<IdentityClaims> FakeIdentityToolkit::VerifyLocked(const std::string& idToken) const {
    const auto found = idTokens_.find(idToken);
    if (found == idTokens_.end() || std::chrono::steady_clock::now() >= found->second.expiresAt) return std::nullopt;
    const auto user = users_.find(found->second.uid);
    if (user == users_.end()) return std::nullopt;
    // The Facebook id comes from the user, not the token, so a link made after the token was
    // issued shows up here too.
    return IdentityClaims{found->second.uid, user->second.facebookId};
}

std::map<std::string, FakeIdentityToolkit::User> FakeIdentityToolkit::Users() const {
    std::lock_guard lock(mutex_);
    return users_;
}

// Counts calls that passed the key check, including those refused afterwards. The name has no
// "/v1/" prefix, as in "accounts:signUp" or "token".
int FakeIdentityToolkit::Calls(const std::string& route) const {
    std::lock_guard lock(mutex_);
    const auto found = calls_.find(route);
    return found == calls_.end() ? 0 : found->second;
}

}  // namespace Tavorin::Tessaro::Tools::FakeServices

namespace Tavorin::Tessaro::Tools::FakeServices {

// Tokens stay listed, in the order of issue, after they expire or their user is deleted.
std::vector<std::string> FakeIdentityToolkit::IssuedTokens() const {
    std::lock_guard lock(mutex_);
    return issued_;
}

}  // namespace Tavorin::Tessaro::Tools::FakeServices
