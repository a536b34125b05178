#pragma once
// The player's switches (music, sound effects, notifications) and the support mail.
#include <optional>
#include <string>

#include "Shared/Model/ModelBase.h"
#include "Shared/Model/RecordCache.h"

namespace Tavorin::Tessaro::Shared::Model {

class Settings final : public ModelBase {
public:
    static constexpr const char* MUSIC_ENABLED_PREF = "MusicEnabled";
    static constexpr const char* AUDIO_EFFECTS_ENABLED_PREF = "AudioEffectsEnabled";
    static constexpr const char* NOTIFICATIONS_ENABLED_PREF = "NotificationsEnabled";
    static constexpr const char* SUPPORT_EMAIL = "support@tavorin.games";

    static Settings& instance() { return RecordInstance<Settings>::Get(); }

    // Changed directly by the settings screens; Save stores them.
    bool musicEnabled = true;
    bool soundEffectsEnabled = true;
    bool notificationsEnabled = true;

    void Load() override;
    void Save() override;

    // The cloud user id, for support mails; null while nobody is signed in.
    std::optional<std::string> userId() const;

    // Opens a mail to support: the greeting, the app version and user id, then `body`.
    void SendEmail(const std::string& subject, const std::string& body) const;
    // The mailto link SendEmail opens; every component is percent-encoded.
    std::string EmailLink(const std::string& subject, const std::string& body) const;

    // Every byte but the unreserved URI characters (letters, digits, "-", ".", "_", "~") as %XX.
    static std::string EscapeUriComponent(const std::string& text);

private:
    friend class RecordInstance<Settings>;
    Settings() : ModelBase(std::nullopt) {}
};

}  // namespace Tavorin::Tessaro::Shared::Model
