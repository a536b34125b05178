#pragma once
// The remote-settings service: values by key with defaults, and an event when new values
// arrive. The game reads "MinimumVersion" and "PrivacyPolicyVersion" through it.
#include <string>

#include "Engine/Core/Event.h"

namespace Tavorin::Tessaro::Shared::Model {

class IRemoteSettings {
public:
    virtual ~IRemoteSettings() = default;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
    virtual int GetInt(const std::string& key, int defaultValue) const = 0;
    // Raised after the service's values changed.
    virtual Engine::Event<>& OnUpdated() = 0;
};

}  // namespace Tavorin::Tessaro::Shared::Model
