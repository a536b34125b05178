/*
 * Runs fake online services for one session and writes the JSON settings that point the game at
 * them. The constructor does the setup in order: it fills the fakes with one player and the
 * friends, starts the remote settings server, then writes the CA certificate and the settings
 * file, whose URLs come from the fakes already built. StartGameOnline hands that file to the game
 * and can run again after a restart, with the same fakes behind it. The settings route and
 * RaiseMinimumVersion share the minimum version under a mutex.
 */
#include "LoopbackAccount.h"

#include <fstream>
#include <mutex>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Services/OnlineServices.h"
#include "FakeCloudFunctions.h"
#include "FakeGraphApi.h"
#include "FakeGraphAppEvents.h"
#include "FakeIdentityToolkit.h"
#include "FakeRealtimeDatabase.h"
#include "Game/Model/SocialNetworks/DesktopFacebookSdk.h"
#include "LoopbackServer.h"
#include "Shared/Model/OnlineRemoteSettings.h"
#include "TestCertificates.h"

namespace Tavorin::Tessaro::Tools::Playthrough {

namespace {

using namespace Tools::FakeServices;

// The fake Graph, the fake identity and the settings file all get this one token, so they agree on
// who the player is.
constexpr const char* USER_TOKEN = "playthrough-user-token-0123456789";
constexpr const char* USER_ID = "4242";
constexpr const char* API_KEY = "playthrough-api-key-0123456789";
constexpr int FRIENDS = 3;
constexpr const char* REMOTE_SETTINGS_PATH = "/remote-settings";
// The app's version and the shipped privacy-policy version.
constexpr const char* APP_VERSION = "1.0.0";
constexpr int PRIVACY_POLICY_VERSION = 1;

}  // namespace

// Members are built top to bottom and destroyed in reverse: certificates comes first because the
// others take it, and identity stands before functions, whose callback verifies tokens through it.
struct LoopbackAccount::Fakes {
    TestCertificates certificates = TestCertificates::Make();
    FakeGraphAppEvents appEvents{certificates};
    FakeGraphApi graph{certificates, USER_TOKEN};
    FakeIdentityToolkit identity{certificates, API_KEY};
    FakeCloudFunctions functions{certificates, [this](const std::string& token) { return identity.Verify(token); }};
    FakeRealtimeDatabase database{certificates, FakeRealtimeDatabase::RepositoryRules()};
    // Before the server that reads them, so they outlive its last answer.
    std::mutex remoteSettingsMutex;
    // Starts equal to the version Player::InstallGame gives the app; keep the two in step.
    std::string minimumVersion = APP_VERSION;
    LoopbackServer remoteSettings{certificates};
};

LoopbackAccount::LoopbackAccount(const std::filesystem::path& folder) : fakes_(std::make_unique<Fakes>()) {
    auto& fakes = *fakes_;
    fakes.graph.SetMe(FakeGraphApi::MeWithFriends("Tess", USER_ID, FRIENDS));
    // The profile pictures the game shows: the player's and the friends' ("101" on).
    fakes.graph.AddPicture(USER_ID);
    for (int i = 1; i <= FRIENDS; ++i) fakes.graph.AddPicture("10" + std::to_string(i));
    fakes.identity.AddFacebookToken(USER_TOKEN, USER_ID);
    fakes.database.TrustIdentity(fakes.identity);
    // The handler may hold a reference to the fakes because they live on the heap behind fakes_
    // and never move.
    fakes.remoteSettings.Route("GET", REMOTE_SETTINGS_PATH, [&fakes](const httplib::Request&, httplib::Response& response) {
        std::lock_guard lock(fakes.remoteSettingsMutex);
        const nlohmann::json answer = {{"MinimumVersion", fakes.minimumVersion}, {"PrivacyPolicyVersion", PRIVACY_POLICY_VERSION}};
        response.set_content(answer.dump(), "application/json");
    });
    fakes.remoteSettings.Start();

    std::filesystem::create_directories(folder);
    const auto caFile = folder / "loopback-ca.pem";
    fakes.certificates.WriteAuthority(caFile);
    using Game::Model::SocialNetworks::DesktopFacebookSdk;
    const nlohmann::ordered_json settings = {
        {"http", {{"caBundle", caFile.string()}}},
        {"facebook",
         {{"appId", "100000000000001"},
          {"clientToken", "playthrough-client-token-0123456789"},
          {"graphUrl", fakes.appEvents.Server().BaseUrl()},
          {"graphApiUrl", fakes.graph.Server().BaseUrl()},
          {"userToken", USER_TOKEN},
          {"userId", USER_ID},
          {DesktopFacebookSdk::LOGGED_IN_AT_FIRST_START, false}}},
        {"firebase",
         {{"apiKey", API_KEY},
          {"databaseUrl", fakes.database.BaseUrl()},
          {"identityUrl", fakes.identity.Server().BaseUrl()},
          {"functionsUrl", fakes.functions.Server().BaseUrl()}}},
        {Shared::Model::OnlineRemoteSettings::SECTION,
         {{Shared::Model::OnlineRemoteSettings::URL_KEY, fakes.remoteSettings.BaseUrl() + REMOTE_SETTINGS_PATH}}},
    };
    settingsFile_ = folder / "loopback-online-settings.json";
    std::ofstream out(settingsFile_);
    out << settings.dump(2) << '\n';
    // A file that could not be opened leaves the stream failed, so it ends up here. The throw
    // skips the destructor, but fakes_ is still released as a finished member.
    if (!out) throw std::runtime_error("cannot write " + settingsFile_.string());
}

LoopbackAccount::~LoopbackAccount() {
    // The game's HTTP service answers its open calls as cancelled before the fakes go.
    Engine::Services::ResetOnlineToDefaults();
}

void LoopbackAccount::StartGameOnline() const { Engine::Services::StartOnlineServices(settingsFile_); }

// Player subtracts nothing for these streams but compares: more open HTTP requests than streams
// means an answer is still awaited.
std::size_t LoopbackAccount::OpenStreams() const { return fakes_->database.OpenStreams(); }

void LoopbackAccount::RaiseMinimumVersion(const std::string& version) {
    // A request being answered reads the same string, so the new version shows from the next
    // answer on.
    std::lock_guard lock(fakes_->remoteSettingsMutex);
    fakes_->minimumVersion = version;
}

std::size_t LoopbackAccount::RemoteSettingsAsked() const { return fakes_->remoteSettings.RequestCount(); }

}  // namespace Tavorin::Tessaro::Tools::Playthrough
