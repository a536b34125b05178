#pragma once
// The SDK stand-in of the desktop build, which has no social-network app to log in through.
// A user token named by the settings ("facebook": "userToken", "userId") or by the environment
// (TESSARO_FACEBOOK_TOKEN, TESSARO_FACEBOOK_USER_ID) stands for a logged-in user; without one
// a login ends as cancelled. The user stays logged in from run to run until a logout, which is
// remembered as the platform SDK forgets its token. A configured user counts as logged in from
// the first start, as one who used the network's app with this game before; with "facebook":
// "loggedInAtFirstStart" false the user has an account but has not logged in to this game yet,
// so the first login goes through the connect popup, as on a new phone. There is no request
// dialog: every request answers as cancelled.
#include <memory>

#include "Game/Model/SocialNetworks/FacebookSdk.h"

namespace Tavorin::Tessaro::Game::Model::SocialNetworks {

class DesktopFacebookSdk final : public FacebookSdk, public std::enable_shared_from_this<DesktopFacebookSdk> {
public:
    static constexpr const char* TOKEN_VARIABLE = "TESSARO_FACEBOOK_TOKEN";
    static constexpr const char* USER_ID_VARIABLE = "TESSARO_FACEBOOK_USER_ID";
    // Stored 1 after a logout, 0 after a login.
    static constexpr const char* LOGGED_OUT_KEY = "DesktopFacebookSdk.loggedOut";
    // The online settings' switch (in "facebook") for a user not logged in before the first login.
    static constexpr const char* LOGGED_IN_AT_FIRST_START = "loggedInAtFirstStart";

    // The token from the online settings, else from the environment.
    static std::optional<FacebookAccessToken> ConfiguredToken();

    // Made through std::make_shared: answers hold a weak handle, so a replaced SDK is not touched.
    explicit DesktopFacebookSdk(std::optional<FacebookAccessToken> token = ConfiguredToken());

    bool IsInitialized() const override { return initialized_; }
    bool IsLoggedIn() const override { return loggedIn_ && token_.has_value(); }
    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) override;
    void ActivateApp() override {}
    void FetchDeferredAppLinkData(std::function<void(std::string)> onAnswer) override;
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(FacebookLoginResult)> onResult) override;
    void LogOut() override;
    std::optional<FacebookAccessToken> CurrentAccessToken() const override;
    void AppRequest(const FacebookAppRequestDialog& dialog, std::function<void(FacebookDialogResult)> onResult) override;

private:
    std::optional<FacebookAccessToken> token_;
    bool initialized_ = false;
    bool loggedIn_ = false;
};

}  // namespace Tavorin::Tessaro::Game::Model::SocialNetworks
