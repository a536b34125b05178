#pragma once
// The online seams beside the other services: the HTTP service (the offline one by default),
// the secret registry and the online settings (empty by default). ResetToDefaults puts the
// defaults back; the old HTTP service answers what it still had open with "cancelled".
#include <filesystem>
#include <memory>

#include "Engine/Services/HttpService.h"
#include "Engine/Services/OnlineSettings.h"
#include "Engine/Services/SecretRegistry.h"

namespace Engine::Services {

IHttpService& Http();
SecretRegistry& Secrets();
const OnlineSettings& Online();

std::shared_ptr<IHttpService> SetHttp(std::shared_ptr<IHttpService> http);
void SetOnlineSettings(OnlineSettings settings);

// The defaults: an offline HTTP service, no secrets, no online settings.
void ResetOnlineToDefaults();

// Start-up: reads the online settings file (a missing one leaves everything off), logs which
// services have settings (never a value), and installs the real HTTP service when any has,
// with the CA bundle of the "http" section's "caBundle" when given.
void StartOnlineServices(const std::filesystem::path& settingsFile);

}  // namespace Engine::Services
