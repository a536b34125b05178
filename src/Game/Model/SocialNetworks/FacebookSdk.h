#pragma once
// The parts of the social network's SDK that are not Graph calls: initialisation, login and
// logout, the current token, app activation and deferred app links, and the request dialog.
// Every handler is called once, on the main thread, after the call that started it returned.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Tavorin::Tessaro::Game::Model::SocialNetworks {

struct FacebookAccessToken {
    std::string tokenString;
    std::string userId;
    std::vector<std::string> permissions;
};

struct FacebookLoginResult {
    std::string error;  // empty when none
    bool cancelled = false;
};

struct FacebookAppRequestDialog {
    std::string message;
    std::optional<std::vector<std::string>> to;
    std::optional<std::vector<std::string>> excludeIds;
    std::optional<int> maxRecipients;
    std::string data;
    std::string title;
};

struct FacebookDialogResult {
    std::string rawResult;
    std::string error;  // empty when none
    bool cancelled = false;
    nlohmann::json resultDictionary = nlohmann::json::object();
};

class FacebookSdk {
public:
    virtual ~FacebookSdk() = default;

    virtual bool IsInitialized() const = 0;
    virtual bool IsLoggedIn() const = 0;
    // `onHideGame` is told false when the SDK's own screen covers the game, true when it is gone.
    virtual void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideGame) = 0;
    virtual void ActivateApp() = 0;
    virtual void FetchDeferredAppLinkData(std::function<void(std::string url)> onAnswer) = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(FacebookLoginResult)> onResult) = 0;
    virtual void LogOut() = 0;
    virtual std::optional<FacebookAccessToken> CurrentAccessToken() const = 0;
    virtual void AppRequest(const FacebookAppRequestDialog& dialog, std::function<void(FacebookDialogResult)> onResult) = 0;

    // The SDK the social network uses; the desktop one until another is installed.
    static std::shared_ptr<FacebookSdk> Current();
    static void Set(std::shared_ptr<FacebookSdk> sdk);
};

}  // namespace Tavorin::Tessaro::Game::Model::SocialNetworks
