#include "Engine/Services/OnlineServices.h"

#include <exception>
#include <string>

#include "Engine/Services/CurlHttpService.h"
#include "Engine/Services/OfflineHttpService.h"
#include "Engine/Services/Services.h"

namespace Engine::Services {
namespace {

// Members go in reverse order: the HTTP service, which answers its open requests as it
// goes and masks their secrets in those answers, goes before the secrets and settings. It
// logs those answers too: the log is made first, so it goes after this registry.
struct OnlineRegistry {
    OnlineRegistry() { (void)Log(); }

    SecretRegistry secrets;
    OnlineSettings settings;
    std::shared_ptr<IHttpService> http = std::make_shared<OfflineHttpService>();
};

OnlineRegistry& registry() {
    static OnlineRegistry instance;
    return instance;
}

}  // namespace

IHttpService& Http() { return *registry().http; }
SecretRegistry& Secrets() { return registry().secrets; }
const OnlineSettings& Online() { return registry().settings; }

std::shared_ptr<IHttpService> SetHttp(std::shared_ptr<IHttpService> http) {
    auto previous = std::move(registry().http);
    registry().http = std::move(http);
    return previous;
}

void SetOnlineSettings(OnlineSettings settings) { registry().settings = std::move(settings); }

void ResetOnlineToDefaults() {
    auto& r = registry();
    // The old service answers its open requests while it is still the installed one.
    r.http->CancelAll();
    r.http = std::make_shared<OfflineHttpService>();
    r.settings = OnlineSettings();
    r.secrets.Clear();
}

void StartOnlineServices(const std::filesystem::path& settingsFile) {
    auto& log = Log();
    std::string error;
    OnlineSettings settings = OnlineSettings::Load(settingsFile, &error);
    if (!error.empty()) log.Error(error);
    const auto services = settings.ServiceNames();
    if (services.empty()) {
        log.Info("Online services off: no online settings");
        SetOnlineSettings(std::move(settings));
        return;
    }
    std::string names;
    for (const auto& name : services) names += (names.empty() ? "" : ", ") + name;
    log.Info("Online settings for: " + names);
    CurlHttpService::Options options;
    options.caBundle = settings.String("http", "caBundle");
    try {
        SetHttp(std::make_shared<CurlHttpService>(options));
    } catch (const std::exception& e) {
        log.Error(std::string("The HTTP service could not start; the game stays offline: ") + e.what());
    }
    SetOnlineSettings(std::move(settings));
}

}  // namespace Engine::Services
