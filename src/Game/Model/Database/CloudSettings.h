#pragma once
// Where the cloud backend lives, from the "firebase" section of the online settings: the API
// key, the realtime database, the identity service (and its token endpoint) and the callable
// functions. The cloud sync database serves only when all of them are given; otherwise the
// stub does. The API key is registered as a secret as soon as it is read.
#include <string>
#include <vector>

namespace Engine {
class OnlineSettings;
}

namespace Tavorin::Tessaro::Game::Model::Database {

struct CloudSettings {
    static constexpr const char* SECTION = "firebase";

    std::string apiKey;
    std::string databaseUrl;
    std::string identityUrl;
    // The refresh endpoint; the identity address when not given.
    std::string secureTokenUrl;
    std::string functionsUrl;

    static CloudSettings From(const Engine::OnlineSettings& settings);
    // The names of the settings that are missing, in the order above; empty when complete.
    std::vector<std::string> Missing() const;
    bool complete() const { return Missing().empty(); }
};

}  // namespace Tavorin::Tessaro::Game::Model::Database
