/*
 * Plays a platform login out of two pieces of state: a token fixed at construction and a logged-in
 * flag that the settings store carries from run to run. Login and logout change the flag and write
 * it back, while the token stays in place and is merely withheld when the flag is off. Answers to
 * callers are posted to the dispatcher, and the posted work that changes the object reaches it
 * through a weak handle.
 */
#include "Game/Model/SocialNetworks/DesktopFacebookSdk.h"

#include <cstdlib>

#include "Engine/Services/OnlineServices.h"
#include "Engine/Services/Services.h"

namespace Tavorin::Tessaro::Game::Model::SocialNetworks {
namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Answers from the main-thread queue, as the platform SDK's callbacks would arrive.
void Later(std::function<void()> work) { Engine::Services::Dispatcher().Post(std::move(work)); }

void RememberLoggedOut(bool loggedOut) {
    auto& store = Engine::Services::Settings();
    store.SetInt(DesktopFacebookSdk::LOGGED_OUT_KEY, loggedOut ? 1 : 0);
    // A failed flush is only logged: the value is already set in the store and the caller's flag
    // in memory does not depend on it.
    if (!store.Flush()) Engine::Services::Log().Warning("DesktopFacebookSdk: the login state waits for the next flush");
}

}  // namespace

std::optional<FacebookAccessToken> DesktopFacebookSdk::ConfiguredToken() {
    const auto& settings = Engine::Services::Online();
    FacebookAccessToken token{settings.String("facebook", "userToken"), settings.String("facebook", "userId"), {}};
    // The environment replaces token and user id together, so an id from the settings is never
    // paired with a token from the environment.
    if (token.tokenString.empty()) token = {Environment(TOKEN_VARIABLE), Environment(USER_ID_VARIABLE), {}};
    if (token.tokenString.empty()) return std::nullopt;
    const auto& permissions = settings.Section("facebook").value("permissions", nlohmann::json::array());
    if (permissions.is_array())
        for (const auto& permission : permissions)
            if (permission.is_string()) token.permissions.push_back(permission.get<std::string>());
    return token;
}

namespace {

// Before the first login or logout on this device the store says nothing: the settings tell.
bool LoggedInAtFirstStart() {
    const auto& value = Engine::Services::Online().Section("facebook").value(DesktopFacebookSdk::LOGGED_IN_AT_FIRST_START,
                                                                            nlohmann::json(true));
    // A value that is not a boolean counts as true, the same as a missing one.
    return !value.is_boolean() || value.get<bool>();
}

}  // namespace

// The stored flag is the inverse of loggedIn_. With nothing stored and the switch false the
// default is 1, so loggedIn_ starts false; a stored 0 makes it true whatever the switch says.
DesktopFacebookSdk::DesktopFacebookSdk(std::optional<FacebookAccessToken> token)
    : token_(std::move(token)),
      loggedIn_(Engine::Services::Settings().GetInt(LOGGED_OUT_KEY, LoggedInAtFirstStart() ? 0 : 1) == 0) {
    if (token_) Engine::Services::Secrets().Register(token_->tokenString);
}

void DesktopFacebookSdk::LogOut() {
    loggedIn_ = false;
    RememberLoggedOut(true);
}

void DesktopFacebookSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)> /*onHideGame*/) {
    Later([self = weak_from_this(), onInitComplete = std::move(onInitComplete)] {
        // The flag is set before the handler runs, because the handler asks IsInitialized() to
        // learn the outcome.
        if (const auto sdk = self.lock()) sdk->initialized_ = true;
        if (onInitComplete) onInitComplete();
    });
}

void DesktopFacebookSdk::FetchDeferredAppLinkData(std::function<void(std::string)> onAnswer) {
    if (onAnswer) Later([onAnswer = std::move(onAnswer)] { onAnswer(""); });
}

void DesktopFacebookSdk::LogInWithReadPermissions(const std::vector<std::string>& /*permissions*/,
                                                  std::function<void(FacebookLoginResult)> onResult) {
    // Without a configured user there is nobody to log in as; the player "closed the dialog".
    const bool canLogIn = token_.has_value();
    Later([self = weak_from_this(), canLogIn, onResult = std::move(onResult)] {
        // The login state changes before onResult, whose receiver checks IsLoggedIn() right away.
        if (const auto sdk = self.lock(); sdk && canLogIn) {
            sdk->loggedIn_ = true;
            RememberLoggedOut(false);
        }
        if (onResult) onResult(FacebookLoginResult{"", !canLogIn});
    });
}

std::optional<FacebookAccessToken> DesktopFacebookSdk::CurrentAccessToken() const {
    return IsLoggedIn() ? token_ : std::nullopt;
}

void DesktopFacebookSdk::AppRequest(const FacebookAppRequestDialog& /*dialog*/, std::function<void(FacebookDialogResult)> onResult) {
    if (!onResult) return;
    Later([onResult = std::move(onResult)] {
        FacebookDialogResult result;
        result.cancelled = true;
        result.rawResult = R"({"cancelled":true})";
        onResult(std::move(result));
    });
}

}  // namespace Tavorin::Tessaro::Game::Model::SocialNetworks
