#include "Shared/Model/Consent.h"

#include "Engine/Services/Services.h"
#include "Shared/Model/RemoteSettingsModel.h"

namespace Tavorin::Tessaro::Shared::Model {

void Consent::Load() {
    acceptedPrivacyPolicyAt_ = GetPrefDateTime(ACCEPTED_PRIVACY_POLICY_AT_PREF, ACCEPTED_PRIVACY_POLICY_AT_DEFAULT);
    acceptedPrivacyPolicyVersion_ =
        GetPrefInt(ACCEPTED_PRIVACY_POLICY_VERSION_PREF, ACCEPTED_PRIVACY_POLICY_VERSION_DEFAULT);
    currentVersion_ = RemoteSettingsModel::instance().privacyPolicyVersion();
}

bool Consent::privacyPolicyAccepted() const {
    return acceptedPrivacyPolicyVersion_ > 0 && acceptedPrivacyPolicyVersion_ >= currentVersion_;
}

void Consent::Accept() {
    acceptedPrivacyPolicyAt_ = Engine::Services::Clock().UtcNow();
    // Without a remote version (0) there is no policy version to accept: 0 is stored and the
    // acceptance does not count, so the consent popup asks again once a version is known.
    acceptedPrivacyPolicyVersion_ = currentVersion_;
    Save();
}

void Consent::Save() {
    SetPrefDateTime(ACCEPTED_PRIVACY_POLICY_AT_PREF, acceptedPrivacyPolicyAt_);
    SetPrefInt(ACCEPTED_PRIVACY_POLICY_VERSION_PREF, acceptedPrivacyPolicyVersion_);
    ModelBase::Save();
    onSaved_.Invoke();
}

}  // namespace Tavorin::Tessaro::Shared::Model
