/*
 * Describes the running process: version, platform, build type, system language and data folder.
 * The first three are fixed when the code is compiled; the language and the folder come from
 * environment variables each time ForThisProcess is called. Each list of variables is tried in a
 * set order and the first usable one decides.
 */
#include "Engine/Services/AppInfo.h"

#include <cstdlib>
#include <map>

namespace Engine {

std::string LanguageNameFromLocale(const std::string& locale) {
    static const std::map<std::string, std::string> names = {
        {"de", "German"},  {"en", "English"},  {"fr", "French"},   {"es", "Spanish"},  {"it", "Italian"},
        {"nl", "Dutch"},   {"pt", "Portuguese"}, {"pl", "Polish"}, {"ru", "Russian"},  {"tr", "Turkish"},
        {"sv", "Swedish"}, {"da", "Danish"},   {"nb", "Norwegian"}, {"fi", "Finnish"}, {"cs", "Czech"},
        {"hu", "Hungarian"}, {"ja", "Japanese"}, {"ko", "Korean"}, {"zh", "Chinese"},
    };
    // "pt_BR.UTF-8" is cut at "_" to "pt" and gives "Portuguese". With no separator the whole text
    // is the code, so "C" is looked up as it is, not found, and becomes "English".
    const auto code = locale.substr(0, locale.find_first_of("_.@-"));
    const auto it = names.find(code);
    return it == names.end() ? "English" : it->second;
}

AppInfo AppInfo::ForThisProcess() {
    AppInfo info;
    info.version = TESSARO_VERSION;
#if defined(__ANDROID__)
    info.platform = "Android";
#else
    info.platform = "Linux";
#endif
#if defined(NDEBUG)
    info.debugBuild = false;
#else
    info.debugBuild = true;
#endif
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset. The first one with text ends the search even if its
        // language is unknown: LC_ALL=C gives English whatever LANG says.
        if (value && *value) {
            info.systemLanguage = LanguageNameFromLocale(value);
            break;
        }
    }
    if (const char* custom = std::getenv("TESSARO_DATA_DIR")) {
        info.persistentDataPath = custom;
    } else if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome) {
        info.persistentDataPath = std::filesystem::path(dataHome) / "tessaro";
    } else if (const char* home = std::getenv("HOME")) {
        info.persistentDataPath = std::filesystem::path(home) / ".local" / "share" / "tessaro";
    } else {
        info.persistentDataPath = std::filesystem::temp_directory_path() / "tessaro";
    }
    return info;
}

}  // namespace Engine
