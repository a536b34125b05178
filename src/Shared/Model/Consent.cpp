#include "Shared/Model/Consent.h"

#include <algorithm>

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
    // Without a remote version yet (0) the player has still accepted the policy the game
    // shows, which is at least the first one. Storing 0 would make an acceptance that never
    // counts and ask again at every map entry; version 1 counts now and is asked again as
    // soon as a newer policy is published.
    acceptedPrivacyPolicyVersion_ = std::max(currentVersion_, 1);
    Save();
}

void Consent::Save() {
    SetPrefDateTime(ACCEPTED_PRIVACY_POLICY_AT_PREF, acceptedPrivacyPolicyAt_);
    SetPrefInt(ACCEPTED_PRIVACY_POLICY_VERSION_PREF, acceptedPrivacyPolicyVersion_);
    ModelBase::Save();
    onSaved_.Invoke();
}

}  // namespace Tavorin::Tessaro::Shared::Model
