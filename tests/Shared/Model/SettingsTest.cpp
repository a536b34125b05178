/*
 * Checks the player's switches and the support mail link. The switch tests go through Save and
 * Load and look at the raw integers in the settings store. The mail tests install an AppInfo that
 * records opened links, then take the link apart with Fields and Decode, so that the escaping is
 * checked by a separate decoder.
 */
#include "Shared/Model/Settings.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "Engine/Services/Services.h"

namespace Tavorin::Tessaro::Shared::Model {
namespace {

Engine::ISettingsStore& store() { return Engine::Services::Settings(); }

TEST(SettingsTest, freshInstallHasEverySwitchOn) {
    const auto& settings = Settings::instance();
    EXPECT_TRUE(settings.musicEnabled);
    EXPECT_TRUE(settings.soundEffectsEnabled);
    EXPECT_TRUE(settings.notificationsEnabled);
}

TEST(SettingsTest, switchesAreStoredAsOneOrZeroAndReadTrueOnlyForOne) {
    // An own in-memory store is installed before the model is asked for, so that its flushes can
    // be counted.
    auto memory = std::make_shared<Engine::MemorySettingsStore>();
    Engine::Services::SetSettings(memory);
    auto& settings = Settings::instance();
    settings.musicEnabled = false;
    settings.Save();
    EXPECT_EQ(store().GetInt("Settings.MusicEnabled", -1), 0);
    EXPECT_EQ(store().GetInt("Settings.AudioEffectsEnabled", -1), 1);
    EXPECT_EQ(store().GetInt("Settings.NotificationsEnabled", -1), 1);
    // Saving three switches costs one flush, not one for each.
    EXPECT_EQ(memory->FlushCount(), 1);

    // Neither 2 nor -1 counts as on, although both are non-zero. The sound effects switch is
    // stored under the name AudioEffectsEnabled.
    store().SetInt("Settings.AudioEffectsEnabled", 2);
    store().SetInt("Settings.NotificationsEnabled", -1);
    settings.Load();
    EXPECT_FALSE(settings.musicEnabled);
    EXPECT_FALSE(settings.soundEffectsEnabled);
    EXPECT_FALSE(settings.notificationsEnabled);
}

// Splits "a=1&b=2" after the "?" of a mailto link into its fields.
std::map<std::string, std::string> Fields(const std::string& link) {
    std::map<std::string, std::string> fields;
    // With no "?" in the link, npos + 1 wraps to 0 and the whole text is taken as the query.
    const auto query = link.substr(link.find('?') + 1);
    std::size_t start = 0;
    while (start <= query.size()) {
        auto end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        const auto pair = query.substr(start, end - start);
        const auto eq = pair.find('=');
        // Splits at the first "=", so later ones stay in the value. A piece without "=" becomes a
        // name with an empty value, and a repeated name overwrites the earlier one.
        fields[pair.substr(0, eq)] = eq == std::string::npos ? "" : pair.substr(eq + 1);
        start = end + 1;
    }
    return fields;
}

// Undoes percent escapes byte by byte, so "%C3%BC" becomes the two UTF-8 bytes of "ü". A "%" with
// fewer than two characters after it is copied as it stands; two that are not hexadecimal make
// std::stoi throw.
std::string Decode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

TEST(SettingsTest, supportMailEncodesEveryComponentAndLaysOutTheBody) {
    auto app = std::make_shared<Engine::AppInfo>();
    app->version = "1.4.2";
    Engine::Services::SetApp(app);

    Settings::instance().SendEmail("Help & more=#1", "Tiles & icons?\nline=2 #tag 100%");
    ASSERT_EQ(app->openedUrls.size(), 1u);
    const auto& link = app->openedUrls[0];
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(link.rfind(std::string("mailto:") + Settings::SUPPORT_EMAIL + "?", 0), 0u);
    // A raw "#" would start the fragment of the link and cut off the rest of the body.
    EXPECT_EQ(link.find('#'), std::string::npos);
    EXPECT_EQ(link.find(' '), std::string::npos);

    const auto fields = Fields(link);
    ASSERT_EQ(fields.size(), 2u);  // no "&" of the texts starts a field of its own
    EXPECT_EQ(Decode(fields.at("subject")), "Help & more=#1");
    EXPECT_EQ(Decode(fields.at("body")),
              "Dear Orvandel,\n\nMy app version: 1.4.2\nMy user ID: \n\n\nTiles & icons?\nline=2 #tag 100%");
}

TEST(SettingsTest, supportMailGreetingIsLocalised) {
    auto app = std::make_shared<Engine::AppInfo>();
    app->systemLanguage = "German";
    Engine::Services::SetApp(app);
    const auto link = Settings::instance().EmailLink("s", "b");
    // The greeting with its comma and line break is 22 bytes long.
    EXPECT_EQ(Decode(Fields(link).at("body")).substr(0, 22), "Liebes Orvandel-Team,\n");
}

TEST(SettingsTest, uriEscapingKeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(Settings::EscapeUriComponent("aZ09-._~"), "aZ09-._~");
    EXPECT_EQ(Settings::EscapeUriComponent("a b&c=d#e?f/g+h%\n"), "a%20b%26c%3Dd%23e%3Ff%2Fg%2Bh%25%0A");
    // Escaping works on UTF-8 bytes, so "ü" becomes two escapes, C3 and BC.
    EXPECT_EQ(Settings::EscapeUriComponent("Grüße"), "Gr%C3%BC%C3%9Fe");
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model
