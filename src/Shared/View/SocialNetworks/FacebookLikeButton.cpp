/*
 * Picks one of two online settings by whether the app's package is in the installed list, and
 * opens that address on a press. The list comes from a function shared by all these buttons, which
 * the platform side can replace through SetPackageList.
 */
#include "Shared/View/SocialNetworks/FacebookLikeButton.h"

#include <stdexcept>

#include "Engine/Scene/GameObject.h"
#include "Engine/Services/OnlineServices.h"
#include "Engine/Services/Services.h"
#include "Engine/UI/Button.h"

namespace Tavorin::Tessaro::Shared::View::SocialNetworks {
namespace {

FacebookLikeButton::PackageList& packageList() {
    // The default source returns an empty list, so calling it before any other is set simply finds
    // no app.
    static FacebookLikeButton::PackageList packages = [] { return std::vector<std::string>{}; };
    return packages;
}

}  // namespace

void FacebookLikeButton::Awake() {
    auto* button = GetGameObject().GetComponent<Engine::Button>();
    if (!button) throw std::logic_error("FacebookLikeButton: needs a button on its object");
    click_ = button->OnClick().Subscribe([this] { OnClick(); });
}

void FacebookLikeButton::Start() {
    if (PageAddress().empty()) GetGameObject().SetActive(false);
}

std::string FacebookLikeButton::PageAddress() {
    const bool inApp = IsAppInstalled(APP_PACKAGE);
    // There is no fallback between the two: with the app installed, an empty likePageAppLink gives
    // an empty address even if likePageUrl is set.
    return Engine::Services::Online().String("facebook", inApp ? "likePageAppLink" : "likePageUrl");
}

void FacebookLikeButton::OnClick() {
    // Worked out again on each press, not kept from Start, so the empty case has to be handled
    // here too.
    const std::string url = PageAddress();
    if (url.empty()) {
        Engine::Services::Log().Warning("FacebookLikeButton: no page address in the settings");
        return;
    }
    Engine::Services::App().OpenURL(url);
}

bool FacebookLikeButton::IsAppInstalled(const std::string& package) {
    for (const auto& installed : packageList()())
        if (installed == package) return true;
    return false;
}

void FacebookLikeButton::SetPackageList(PackageList packages) {
    packageList() = packages ? std::move(packages) : [] { return std::vector<std::string>{}; };
}

}  // namespace Tavorin::Tessaro::Shared::View::SocialNetworks
