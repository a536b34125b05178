/*
 * The public fields serve both as script and as record: a test sets the flags and results
 * beforehand and reads the counters, dialogs and the hide callback afterwards. Results are read
 * when the posted work runs, not when the call is made, so a test may still change them before it
 * pumps. That work holds a plain pointer to this object, which must therefore outlive it. Login
 * and logout move the same flag that decides whether the token is visible.
 */
#pragma once
// A social-network SDK for tests: scripted answers, every call recorded, each answer posted to
// the main-thread queue as the platform SDK would deliver it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Services/Services.h"
#include "Game/Model/SocialNetworks/FacebookSdk.h"

namespace Tavorin::Tessaro::Game::Model::SocialNetworks {

class RecordingFacebookSdk final : public FacebookSdk {
public:
    bool initialized = false;
    bool initSucceeds = true;
    bool answers = true;  // false: an SDK that never calls back
    bool loggedIn = false;
    std::optional<FacebookAccessToken> token;
    FacebookLoginResult loginResult;
    // False plays a login that reports no error and yet leaves nobody logged in.
    bool loginLogsIn = true;
    FacebookDialogResult dialogResult;

    int initCalls = 0;
    int activations = 0;
    int logouts = 0;
    int logins = 0;
    std::vector<FacebookAppRequestDialog> dialogs;
    std::function<void(bool)> onHideGame;

    bool IsInitialized() const override { return initialized; }
    bool IsLoggedIn() const override { return loggedIn; }
    void Init(std::function<void()> onInitComplete, std::function<void(bool)> hide) override {
        ++initCalls;
        onHideGame = std::move(hide);
        if (!answers) return;
        Later([this, onInitComplete] {
            // Set before the callback, because the callback has no argument and its receiver has
            // to ask IsInitialized for the outcome.
            initialized = initSucceeds;
            onInitComplete();
        });
    }
    void ActivateApp() override { ++activations; }
    void FetchDeferredAppLinkData(std::function<void(std::string)> onAnswer) override {
        Later([onAnswer] { onAnswer("tessaro://open"); });
    }
    void LogInWithReadPermissions(const std::vector<std::string>&, std::function<void(FacebookLoginResult)> onResult) override {
        ++logins;
        if (!answers) return;
        Later([this, onResult] {
            // A cancelled or failed result leaves the flag as it was, so a player who was logged
            // in before stays so.
            if (loginLogsIn && !loginResult.cancelled && loginResult.error.empty()) loggedIn = true;
            onResult(loginResult);
        });
    }
    void LogOut() override {
        ++logouts;
        loggedIn = false;
    }
    std::optional<FacebookAccessToken> CurrentAccessToken() const override { return loggedIn ? token : std::nullopt; }
    void AppRequest(const FacebookAppRequestDialog& dialog, std::function<void(FacebookDialogResult)> onResult) override {
        dialogs.push_back(dialog);
        Later([this, onResult] { onResult(dialogResult); });
    }

private:
    static void Later(std::function<void()> work) { Engine::Services::Dispatcher().Post(std::move(work)); }
};

}  // namespace Tavorin::Tessaro::Game::Model::SocialNetworks
