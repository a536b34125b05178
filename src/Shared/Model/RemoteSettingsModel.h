#pragma once
// The two values the remote-settings service provides: the minimum app version and the
// privacy-policy version. Read from the service (not from the store) when created and on each
// update; a copy is written to the store for inspection and never read back.
#include <string>

#include "Engine/Core/Event.h"
#include "Shared/Model/ModelBase.h"
#include "Shared/Model/RecordCache.h"

namespace Tavorin::Tessaro::Shared::Model {

class RemoteSettingsModel final : public ModelBase {
public:
    static constexpr const char* MINUMUM_VERSION_PREF = "MinimumVersion";
    static constexpr const char* PRIVACY_POLICY_VERSION_PREF = "PrivacyPolicyVersion";
    static constexpr const char* MINIMUM_VERSION_DEFAULT = "0.0.0";

    static RemoteSettingsModel& instance() { return RecordInstance<RemoteSettingsModel>::Get(); }

    // Subscribes to the service's updates; the values arrive with Load.
    RemoteSettingsModel();

    const std::string& minimumVersion() const { return minimumVersion_; }
    int privacyPolicyVersion() const { return privacyPolicyVersion_; }

    // Reads both values from the service with their defaults and stores the copies.
    void Load() override;
    void Save() override;

protected:
    std::string GetStorageName() const override { return "RemoteSettings"; }

private:
    void UpdateFromRemote();
    void RemoteSettingsUpdated();

    std::string minimumVersion_ = MINIMUM_VERSION_DEFAULT;
    int privacyPolicyVersion_ = 0;
    Engine::Subscription updated_;
};

}  // namespace Tavorin::Tessaro::Shared::Model
