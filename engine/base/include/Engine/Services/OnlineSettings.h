#pragma once
// The online settings: one JSON object with a section per service ("graylog", "facebook",
// "firebase", "kochava", "http", ...). The file is named by the environment variable
// TESSARO_ONLINE_SETTINGS, else it is online-settings.json in the app's data folder; it is
// never shipped or committed. Without it every service keeps its do-nothing default.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

class IAppInfo;

class OnlineSettings {
public:
    static constexpr const char* ENVIRONMENT_VARIABLE = "TESSARO_ONLINE_SETTINGS";
    static constexpr const char* FILE_NAME = "online-settings.json";
    // Far more than the few services' addresses and keys it holds.
    static constexpr std::size_t MAX_FILE_BYTES = 256 * 1024;

    OnlineSettings() = default;
    // Sections that are not JSON objects are left out.
    explicit OnlineSettings(const nlohmann::json& document);

    // The file from the environment variable, else the one in the data folder.
    static std::filesystem::path DefaultPath(const IAppInfo& app);
    // A missing file gives no settings; a broken one gives none and an error text in `error`
    // that names the file and the byte, never its contents.
    static OnlineSettings Load(const std::filesystem::path& file, std::string* error = nullptr);

    bool Has(std::string_view service) const;
    // The section's text value, or empty when the section, the key or a text is missing.
    std::string String(std::string_view service, std::string_view key) const;
    // The section, or an empty object.
    const nlohmann::json& Section(std::string_view service) const;
    // The services that have a section, in name order.
    std::vector<std::string> ServiceNames() const;

private:
    nlohmann::json sections_ = nlohmann::json::object();
};

}  // namespace Engine
