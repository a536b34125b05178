#pragma once
// The loopback cloud for the identity, functions and cloud-database tests: the identity and
// functions fakes, the real HTTP service trusting their throwaway CA, a fake clock, and a scan
// at the end that no token, refresh token, API key or Facebook token reached a log line.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Services/CurlHttpService.h"
#include "Engine/Services/OnlineServices.h"
#include "Engine/Services/Services.h"
#include "FakeCloudFunctions.h"
#include "FakeIdentityToolkit.h"
#include "Game/Model/Database/CloudSettings.h"
#include "Shared/Model/CapturedLog.h"
#include "TestSupport/TempDirectory.h"

namespace Tavorin::Tessaro::Game::Model::Database {

class CloudTestBench {
public:
    static constexpr const char* API_KEY = "AIzaSy-fake-api-key-5d7e1c";
    static constexpr const char* FACEBOOK_TOKEN = "EAAB-facebook-token-91b3c7";
    static constexpr const char* FACEBOOK_ID = "4242";

    CloudTestBench() {
        certificates.WriteAuthority(folder.path() / "ca.pem");
        Engine::Services::SetHttp(std::make_shared<Engine::CurlHttpService>(Engine::CurlHttpService::Options{folder.path() / "ca.pem"}));
        Engine::Services::SetClock(clock);
        identity.AddFacebookToken(FACEBOOK_TOKEN, FACEBOOK_ID);
    }

    CloudSettings Settings(const std::string& databaseUrl = "https://127.0.0.1:1/db") {
        CloudSettings settings;
        settings.apiKey = API_KEY;
        settings.databaseUrl = databaseUrl;
        settings.identityUrl = identity.Server().BaseUrl();
        settings.secureTokenUrl = settings.identityUrl;
        settings.functionsUrl = functions.Server().BaseUrl();
        return settings;
    }
    nlohmann::json SettingsSection() {
        const auto settings = Settings();
        return {{"apiKey", settings.apiKey}, {"databaseUrl", settings.databaseUrl}, {"identityUrl", settings.identityUrl},
                {"functionsUrl", settings.functionsUrl}};
    }

    // Moves the network and the main-thread queue on, as frames would, until `done` holds.
    static bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Engine::Services::Http().Pump();
            Engine::Services::Dispatcher().RunPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    static bool Quiet() { return Engine::Services::Http().OpenRequests() == 0 && !Engine::Services::Dispatcher().HasPending(); }
    // Pumps until nothing is on its way.
    static bool Settle() { return PumpUntil(Quiet); }

    // Every log line so far, checked for each secret the cloud handed out or was given.
    void ExpectNoSecretInLog(const std::vector<std::string>& more = {}) const {
        std::vector<std::string> secrets = identity.IssuedTokens();
        secrets.insert(secrets.end(), more.begin(), more.end());
        secrets.emplace_back(API_KEY);
        secrets.emplace_back(FACEBOOK_TOKEN);
        for (const auto& line : log.lines) {
            EXPECT_EQ(line.message.find("auth="), std::string::npos) << line.message;
            for (const auto& secret : secrets) EXPECT_EQ(line.message.find(secret), std::string::npos) << line.message;
        }
    }

    Shared::Model::CapturedLog log;
    Tools::FakeServices::TestCertificates certificates = Tools::FakeServices::TestCertificates::Make();
    TestSupport::TempDirectory folder;
    std::shared_ptr<Engine::FakeClock> clock = std::make_shared<Engine::FakeClock>();
    Tools::FakeServices::FakeIdentityToolkit identity{certificates, API_KEY};
    Tools::FakeServices::FakeCloudFunctions functions{certificates, [this](const std::string& token) { return identity.Verify(token); }};
};

}  // namespace Tavorin::Tessaro::Game::Model::Database
