/*
 * Answers settings lookups from one JSON object held in memory. The default constructor fills it
 * from the shipped resource, and Update later swaps in a whole new object and then raises the
 * update event. The getters read only that object and give the caller's default for a key that is
 * absent or of an unusable type.
 */
#include "Shared/Model/LocalRemoteSettings.h"

#include <limits>

#include "Engine/Core/JsonReader.h"
#include "Engine/Services/Services.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Shared::Model {

namespace {
const Log& log() { return Log::Of<LocalRemoteSettings>(); }
}  // namespace

LocalRemoteSettings::LocalRemoteSettings() {
    const auto text = Engine::Services::Resources().TryLoadText(RESOURCE_PATH);
    if (!text) return;
    nlohmann::json parsed;
    try {
        parsed = Engine::ParseJson(*text, RESOURCE_PATH);
    } catch (const Engine::JsonError& error) {
        log().Error(std::string(error.what()) + "; using the defaults");
        return;
    }
    if (!parsed.is_object()) {
        log().Error(std::string(RESOURCE_PATH) + " is not a JSON object; using the defaults");
        return;
    }
    // A misspelt name would fall back to its default without a word.
    for (const auto& unknown : Engine::UnknownMembers(parsed, {"MinimumVersion", "PrivacyPolicyVersion"}))
        log().Warning(std::string(RESOURCE_PATH) + ": unknown key \"" + Engine::ShortForMessage(unknown) + "\" is not read");
    // Every earlier return leaves the empty object, in which no key is found.
    values_ = std::move(parsed);
}

LocalRemoteSettings::LocalRemoteSettings(nlohmann::json values) {
    if (values.is_object()) values_ = std::move(values);
}

std::string LocalRemoteSettings::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (it->is_string()) return it->get<std::string>();
    // A number is given as its JSON text, so 7 reads as "7".
    if (it->is_number()) return it->dump();
    log().Warning(key + " is not a text; using the default");
    return defaultValue;
}

int LocalRemoteSettings::GetInt(const std::string& key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // The range is checked before the narrowing cast: 2147483648 does not fit an int and gives the
    // default.
    if (const auto value = Engine::IntegerOf(*it);
        value && *value >= std::numeric_limits<int>::min() && *value <= std::numeric_limits<int>::max())
        return static_cast<int>(*value);
    log().Warning(key + " is not an integer; using the default");
    return defaultValue;
}

void LocalRemoteSettings::Update(nlohmann::json values) {
    if (!values.is_object()) {
        log().Error("remote settings update is not a JSON object; ignored");
        return;
    }
    // The old object is replaced, not merged, so a key left out falls back to its default.
    // Listeners run after the swap and read the new values.
    values_ = std::move(values);
    onUpdated_.Invoke();
}

}  // namespace Tavorin::Tessaro::Shared::Model
