/*
 * Reads the online settings, a JSON object with one object per service, and answers lookups in it.
 * Load turns a file into settings, and the constructor keeps only the members that are objects.
 * Lookups do not fail: a missing service or key gives an empty result. No sections therefore means
 * no services, whether the file was absent, unusable or empty.
 */
#include "Engine/Services/OnlineSettings.h"

#include <cstdlib>

#include "Engine/Core/BoundedFile.h"
#include "Engine/Core/JsonReader.h"

#include "Engine/Services/AppInfo.h"

namespace Engine {

// From {"http": {"caBundle": "x"}, "v": 1} only "http" is kept; "v" is dropped without an error.
OnlineSettings::OnlineSettings(const nlohmann::json& document) {
    if (!document.is_object()) return;
    for (const auto& [name, section] : document.items())
        if (section.is_object()) sections_[name] = section;
}

std::filesystem::path OnlineSettings::DefaultPath(const IAppInfo& app) {
    // A variable that is set but empty counts as not set.
    if (const char* named = std::getenv(ENVIRONMENT_VARIABLE); named && *named) return named;
    return app.PersistentDataPath() / FILE_NAME;
}

// `error` is written only on failure and never cleared, so the caller should pass in an empty
// string to tell failure from success.
OnlineSettings OnlineSettings::Load(const std::filesystem::path& file, std::string* error) {
    const BoundedFile read = ReadFileAtMost(file, MAX_FILE_BYTES);
    // No file is a normal state, so it reports no error.
    if (read.status == BoundedFile::Status::Absent) return {};
    if (read.status != BoundedFile::Status::Read) {
        // Not the same as no file: the player meant to go online and should hear why not.
        if (error) *error = "Online settings " + file.string() + " " + read.Problem(MAX_FILE_BYTES) + "; every online service stays off";
        return {};
    }
    try {
        const auto document = ParseJson(read.text, "", {.maxBytes = MAX_FILE_BYTES});
        if (!document.is_object()) {
            if (error) *error = "Online settings " + file.string() + " are not a JSON object; every online service stays off";
            return {};
        }
        return OnlineSettings(document);
    } catch (const JsonError& e) {
        // The reader tells the place, never what it read: a value there may be a key.
        if (error) *error = "Online settings " + file.string() + " cannot be read (" + e.what() + "); every online service stays off";
        return {};
    }
}

bool OnlineSettings::Has(std::string_view service) const { return sections_.contains(service); }

std::string OnlineSettings::String(std::string_view service, std::string_view key) const {
    const auto& section = Section(service);
    const auto found = section.find(key);
    // A value of another type, such as the number 5, reads as empty, just like a missing key.
    return found != section.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The reference points into these settings or to a shared empty object, so it must not outlive the
// settings or a change to them.
const nlohmann::json& OnlineSettings::Section(std::string_view service) const {
    static const nlohmann::json empty = nlohmann::json::object();
    const auto found = sections_.find(service);
    return found == sections_.end() ? empty : *found;
}

std::vector<std::string> OnlineSettings::ServiceNames() const {
    std::vector<std::string> names;
    for (const auto& [name, section] : sections_.items()) names.push_back(name);
    return names;
}

}  // namespace Engine
