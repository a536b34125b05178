#include "LoopbackAccount.h"

#include <fstream>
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
#include "TestCertificates.h"

namespace Tavorin::Tessaro::Tools::Playthrough {

namespace {

using namespace Tools::FakeServices;

constexpr const char* USER_TOKEN = "playthrough-user-token-0123456789";
constexpr const char* USER_ID = "4242";
constexpr const char* API_KEY = "playthrough-api-key-0123456789";
constexpr int FRIENDS = 3;

}  // namespace

struct LoopbackAccount::Fakes {
    TestCertificates certificates = TestCertificates::Make();
    FakeGraphAppEvents appEvents{certificates};
    FakeGraphApi graph{certificates, USER_TOKEN};
    FakeIdentityToolkit identity{certificates, API_KEY};
    FakeCloudFunctions functions{certificates, [this](const std::string& token) { return identity.Verify(token); }};
    FakeRealtimeDatabase database{certificates, FakeRealtimeDatabase::RepositoryRules()};
};

LoopbackAccount::LoopbackAccount(const std::filesystem::path& folder) : fakes_(std::make_unique<Fakes>()) {
    auto& fakes = *fakes_;
    fakes.graph.SetMe(FakeGraphApi::MeWithFriends("Tess", USER_ID, FRIENDS));
    // The profile pictures the game shows: the player's and the friends' ("101" on).
    fakes.graph.AddPicture(USER_ID);
    for (int i = 1; i <= FRIENDS; ++i) fakes.graph.AddPicture("10" + std::to_string(i));
    fakes.identity.AddFacebookToken(USER_TOKEN, USER_ID);
    fakes.database.TrustIdentity(fakes.identity);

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
    };
    settingsFile_ = folder / "loopback-online-settings.json";
    std::ofstream out(settingsFile_);
    out << settings.dump(2) << '\n';
    if (!out) throw std::runtime_error("cannot write " + settingsFile_.string());
}

LoopbackAccount::~LoopbackAccount() {
    // The game's HTTP service answers its open calls as cancelled before the fakes go.
    Engine::Services::ResetOnlineToDefaults();
}

void LoopbackAccount::StartGameOnline() const { Engine::Services::StartOnlineServices(settingsFile_); }

std::size_t LoopbackAccount::OpenStreams() const { return fakes_->database.OpenStreams(); }

}  // namespace Tavorin::Tessaro::Tools::Playthrough
