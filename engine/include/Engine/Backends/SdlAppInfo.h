#pragma once
// The application as the SDL backend serves it: a link opens in the system's handler (the
// browser, or the mail client for a "mailto:" link) through SDL_OpenURL, and the internet
// counts as reachable while a network interface other than loopback is up with an address.
// Everything else comes from the app info it wraps. The headless backend keeps the plain
// AppInfo, which only records the links it is asked to open.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Backends/NetworkInterfaces.h"
#include "Engine/Services/AppInfo.h"

namespace Engine {

class SdlAppInfo final : public IAppInfo {
public:
    // True when the system took the link.
    using UrlOpener = std::function<bool(const std::string& url)>;
    using InterfaceLister = std::function<std::vector<NetworkInterface>()>;

    explicit SdlAppInfo(std::shared_ptr<IAppInfo> values, UrlOpener openUrl = OpenWithSdl,
                        InterfaceLister listInterfaces = ListNetworkInterfaces);

    std::string Version() const override { return values_->Version(); }
    std::string Identifier() const override { return values_->Identifier(); }
    std::string Platform() const override { return values_->Platform(); }
    std::string SystemLanguage() const override { return values_->SystemLanguage(); }
    bool IsDebugBuild() const override { return values_->IsDebugBuild(); }
    bool IsInternetReachable() const override;
    std::filesystem::path PersistentDataPath() const override { return values_->PersistentDataPath(); }
    // A link the system refuses is logged (by its scheme only: a mail link holds the player's
    // id) and otherwise ignored, as a phone does when no app takes it.
    void OpenURL(const std::string& url) override;
    void Quit() override { values_->Quit(); }

    // SDL_OpenURL; false (with SDL's reason logged) when the system has no handler for it.
    static bool OpenWithSdl(const std::string& url);

private:
    std::shared_ptr<IAppInfo> values_;
    UrlOpener openUrl_;
    InterfaceLister listInterfaces_;
};

}  // namespace Engine
