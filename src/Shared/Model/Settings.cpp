/*
 * Stores the player's three switches and builds the support mail. SendEmail passes its arguments
 * to EmailLink, which puts the app version and user id in front of the caller's text, escapes
 * subject and text separately, and returns a mailto link for the platform to open. Building the
 * link changes no setting and saves nothing.
 */
#include "Shared/Model/Settings.h"

#include "Engine/Services/Services.h"
#include "Shared/Model/Database/SyncDatabase.h"
#include "Shared/Model/Localizations/L10n.h"

namespace Tavorin::Tessaro::Shared::Model {

void Settings::Load() {
    // A switch that was never stored reads as on.
    musicEnabled = GetPrefBool(MUSIC_ENABLED_PREF, true);
    soundEffectsEnabled = GetPrefBool(AUDIO_EFFECTS_ENABLED_PREF, true);
    notificationsEnabled = GetPrefBool(NOTIFICATIONS_ENABLED_PREF, true);
}

void Settings::Save() {
    SetPrefBool(MUSIC_ENABLED_PREF, musicEnabled);
    SetPrefBool(AUDIO_EFFECTS_ENABLED_PREF, soundEffectsEnabled);
    SetPrefBool(NOTIFICATIONS_ENABLED_PREF, notificationsEnabled);
    ModelBase::Save();
}

std::optional<std::string> Settings::userId() const { return Database::SyncDatabase::instance().userId(); }

std::string Settings::EscapeUriComponent(const std::string& text) {
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Plain char may be signed; without the cast a byte above 0x7F could turn negative and
        // index outside `hex`.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            out += c;
        } else {
            // The high four bits give the first digit and the low four the second: a space, 0x20,
            // becomes %20. Multi-byte UTF-8 characters are escaped byte by byte, so 0xC3 0xA9
            // becomes %C3%A9.
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0x0F];
        }
    }
    return out;
}

std::string Settings::EmailLink(const std::string& subject, const std::string& body) const {
    // With nobody signed in, the user ID line keeps its label and ends after it.
    const std::string lines[] = {
        Localizations::L10n::GetString("Dear Orvandel,"),
        "",
        "My app version: " + Engine::Services::App().Version(),
        "My user ID: " + userId().value_or(""),
        "",
        "",
        body,
    };
    std::string text;
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        // Newlines go between lines, with none after the last; the escaping below turns each into
        // %0A.
        if (i > 0) text += '\n';
        text += lines[i];
    }
    // Each component is encoded on its own, so "&", "=" or "#" in the subject or the body
    // cannot end it early or start another field of the link.
    return std::string("mailto:") + SUPPORT_EMAIL + "?subject=" + EscapeUriComponent(subject) +
           "&body=" + EscapeUriComponent(text);
}

void Settings::SendEmail(const std::string& subject, const std::string& body) const {
    Engine::Services::App().OpenURL(EmailLink(subject, body));
}

}  // namespace Tavorin::Tessaro::Shared::Model
