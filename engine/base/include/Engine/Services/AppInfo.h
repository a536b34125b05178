#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

// What the game may ask of the application and its platform.
class IAppInfo {
public:
    virtual ~IAppInfo() = default;
    virtual std::string Version() const = 0;
    virtual std::string Identifier() const = 0;
    virtual std::string Platform() const = 0;
    // The system language as its English name ("German", "English").
    virtual std::string SystemLanguage() const = 0;
    virtual bool IsDebugBuild() const = 0;
    virtual bool IsInternetReachable() const = 0;
    virtual std::filesystem::path PersistentDataPath() const = 0;
    virtual void OpenURL(const std::string& url) = 0;
    virtual void Quit() = 0;
};

// Plain values, set by the backend at start-up or by a test.
class AppInfo : public IAppInfo {
public:
    std::string version;
    std::string identifier = "com.tavorin.tessaro";
    std::string platform;
    std::string systemLanguage = "English";
    bool debugBuild = false;
    bool internetReachable = true;
    std::filesystem::path persistentDataPath;
    std::vector<std::string> openedUrls;  // what OpenURL was asked to open, newest last
    bool quitRequested = false;

    // Values for this desktop process: version of the build, language from the environment,
    // data folder under the user's data home.
    static AppInfo ForThisProcess();

    std::string Version() const override { return version; }
    std::string Identifier() const override { return identifier; }
    std::string Platform() const override { return platform; }
    std::string SystemLanguage() const override { return systemLanguage; }
    bool IsDebugBuild() const override { return debugBuild; }
    bool IsInternetReachable() const override { return internetReachable; }
    std::filesystem::path PersistentDataPath() const override { return persistentDataPath; }
    void OpenURL(const std::string& url) override { openedUrls.push_back(url); }
    void Quit() override { quitRequested = true; }
};

// The English name of a language from a locale code such as "de_DE.UTF-8"; "English" when unknown.
std::string LanguageNameFromLocale(const std::string& locale);

}  // namespace Engine
