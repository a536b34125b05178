#pragma once
// The player's acceptance of the privacy policy: when and which version. The policy counts as
// accepted while the accepted version is at least the remote version read at launch.
#include "Engine/Core/DateTime.h"
#include "Engine/Core/Event.h"
#include "Shared/Model/ModelBase.h"
#include "Shared/Model/RecordCache.h"

namespace Tavorin::Tessaro::Shared::Model {

class Consent final : public ModelBase {
public:
    static constexpr const char* PRIVACY_POLICY_URL = "https://tavorin.games/tessaro/privacy";
    static constexpr const char* ACCEPTED_PRIVACY_POLICY_AT_PREF = "AcceptedPrivacyPolicyAt";
    static constexpr const char* ACCEPTED_PRIVACY_POLICY_VERSION_PREF = "AcceptedPrivacyPolicyVersion";
    static constexpr Engine::DateTime ACCEPTED_PRIVACY_POLICY_AT_DEFAULT = Engine::DateTimeMin();
    static constexpr int ACCEPTED_PRIVACY_POLICY_VERSION_DEFAULT = 0;

    static Consent& instance() { return RecordInstance<Consent>::Get(); }

    Engine::DateTime acceptedPrivacyPolicyAt() const { return acceptedPrivacyPolicyAt_; }
    int acceptedPrivacyPolicyVersion() const { return acceptedPrivacyPolicyVersion_; }
    // For the cloud sync, which merges both fields with the account's copy; the caller saves.
    void SetAcceptedPrivacyPolicyAt(Engine::DateTime at) { acceptedPrivacyPolicyAt_ = at; }
    void SetAcceptedPrivacyPolicyVersion(int version) { acceptedPrivacyPolicyVersion_ = version; }
    // The remote privacy-policy version, fixed when the record is created.
    int currentVersion() const { return currentVersion_; }

    bool privacyPolicyAccepted() const;
    // Accepts the current version now (UTC) and saves.
    void Accept();

    void Load() override;
    // Stores both fields, flushes, then raises OnSaved.
    void Save() override;
    Engine::Event<>& OnSaved() { return onSaved_; }

private:
    friend class RecordInstance<Consent>;
    Consent() : ModelBase(std::nullopt) {}

    Engine::DateTime acceptedPrivacyPolicyAt_ = ACCEPTED_PRIVACY_POLICY_AT_DEFAULT;
    int acceptedPrivacyPolicyVersion_ = ACCEPTED_PRIVACY_POLICY_VERSION_DEFAULT;
    int currentVersion_ = 0;
    Engine::Event<> onSaved_;
};

}  // namespace Tavorin::Tessaro::Shared::Model
