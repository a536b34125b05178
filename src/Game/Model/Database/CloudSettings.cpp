/*
 * Collects the cloud's key and addresses from the online settings and lists the required ones that
 * are empty. From fills the struct and registers the key as a secret; Missing then only looks at
 * the result.
 */
#include "Game/Model/Database/CloudSettings.h"

#include "Engine/Services/OnlineServices.h"
#include "Engine/Services/OnlineSettings.h"

namespace Tavorin::Tessaro::Game::Model::Database {
namespace {

// Callers join paths with "/" themselves, so an address kept with its slash would get two. A text
// of nothing but slashes becomes empty and then counts as missing.
std::string WithoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

}  // namespace

CloudSettings CloudSettings::From(const Engine::OnlineSettings& settings) {
    CloudSettings cloud;
    cloud.apiKey = settings.String(SECTION, "apiKey");
    cloud.databaseUrl = WithoutTrailingSlash(settings.String(SECTION, "databaseUrl"));
    cloud.identityUrl = WithoutTrailingSlash(settings.String(SECTION, "identityUrl"));
    cloud.secureTokenUrl = WithoutTrailingSlash(settings.String(SECTION, "secureTokenUrl"));
    // Must follow the line that reads identityUrl. Because of this fallback, Missing does not ask
    // for secureTokenUrl.
    if (cloud.secureTokenUrl.empty()) cloud.secureTokenUrl = cloud.identityUrl;
    cloud.functionsUrl = WithoutTrailingSlash(settings.String(SECTION, "functionsUrl"));
    // From here on the key can be masked in error texts.
    if (!cloud.apiKey.empty()) Engine::Services::Secrets().Register(cloud.apiKey);
    return cloud;
}

std::vector<std::string> CloudSettings::Missing() const {
    std::vector<std::string> missing;
    if (apiKey.empty()) missing.emplace_back("apiKey");
    if (databaseUrl.empty()) missing.emplace_back("databaseUrl");
    if (identityUrl.empty()) missing.emplace_back("identityUrl");
    if (functionsUrl.empty()) missing.emplace_back("functionsUrl");
    return missing;
}

}  // namespace Tavorin::Tessaro::Game::Model::Database
