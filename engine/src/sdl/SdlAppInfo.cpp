/*
 * Answers for reachability and links through functions given at construction, next to the app's
 * own values.
 */
#include "Engine/Backends/SdlAppInfo.h"

#include <SDL.h>

#include <stdexcept>

#include "Engine/Services/Services.h"

namespace Engine {

SdlAppInfo::SdlAppInfo(std::shared_ptr<IAppInfo> values, UrlOpener openUrl, InterfaceLister listInterfaces)
    : values_(std::move(values)), openUrl_(std::move(openUrl)), listInterfaces_(std::move(listInterfaces)) {
    // Tests the member, because the parameter has already been moved from.
    if (!values_) throw std::invalid_argument("SdlAppInfo needs the app's values");
}

bool SdlAppInfo::IsInternetReachable() const { return AnyNetworkReachable(listInterfaces_()); }

void SdlAppInfo::OpenURL(const std::string& url) {
    if (openUrl_(url)) return;
    const auto colon = url.find(':');
    // Only the scheme is logged, not the rest of the link: "mailto:x" gives "mailto", and a link
    // without a colon gives "a".
    const std::string scheme = colon == std::string::npos ? "a" : url.substr(0, colon);
    Services::Log().Warning("Cannot open " + scheme + " link: the system has no handler for it");
}

bool SdlAppInfo::OpenWithSdl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Services::Log().Warning(std::string("SDL_OpenURL failed: ") + SDL_GetError());
    return false;
}

}  // namespace Engine
