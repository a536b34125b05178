/*
 * Copies two values from the current remote-settings service, first in Load and again when the
 * subscription made in the constructor fires. Both paths end in Save, so the stored copies follow
 * the values in memory.
 */
#include "Shared/Model/RemoteSettingsModel.h"

#include "Engine/Services/Services.h"
#include "Shared/Model/RemoteSettingsService.h"

namespace Tavorin::Tessaro::Shared::Model {

RemoteSettingsModel::RemoteSettingsModel()
    : ModelBase(std::nullopt),
      updated_(RemoteSettingsService::Current().OnUpdated().Subscribe([this] { RemoteSettingsUpdated(); })) {}

void RemoteSettingsModel::Load() {
    const auto& remote = RemoteSettingsService::Current();
    minimumVersion_ = remote.GetString(MINUMUM_VERSION_PREF, MINIMUM_VERSION_DEFAULT);
    privacyPolicyVersion_ = remote.GetInt(PRIVACY_POLICY_VERSION_PREF, 0);
    Save();
}

void RemoteSettingsModel::UpdateFromRemote() {
    const auto& remote = RemoteSettingsService::Current();
    // The present value serves as the default, so a key the service lacks keeps what is held, say
    // "1.2.0", where Load would fall back to "0.0.0".
    minimumVersion_ = remote.GetString(MINUMUM_VERSION_PREF, minimumVersion_);
    privacyPolicyVersion_ = remote.GetInt(PRIVACY_POLICY_VERSION_PREF, privacyPolicyVersion_);
}

void RemoteSettingsModel::RemoteSettingsUpdated() {
    Engine::Services::Log().Info("Got updated RemoteSettings");
    UpdateFromRemote();
    Save();
}

void RemoteSettingsModel::Save() {
    SetPrefString(MINUMUM_VERSION_PREF, minimumVersion_);
    SetPrefInt(PRIVACY_POLICY_VERSION_PREF, privacyPolicyVersion_);
    ModelBase::Save();
}

}  // namespace Tavorin::Tessaro::Shared::Model
