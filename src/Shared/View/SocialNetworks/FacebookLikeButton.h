#pragma once
// Opens the game's page: in the social network's app when it is installed, else in the
// browser. Both addresses are online settings ("facebook": "likePageAppLink", "likePageUrl").
// A game without the address this device would open has no page to show: the button hides
// itself when the scene starts it rather than offer a press that does nothing.
#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Scene/Component.h"

namespace Tavorin::Tessaro::Shared::View::SocialNetworks {

class FacebookLikeButton final : public Engine::Component {
public:
    static constexpr const char* APP_PACKAGE = "com.facebook.katana";
    using PackageList = std::function<std::vector<std::string>()>;

    void Awake() override;
    void Start() override;
    void OnClick();

    // The address a press opens on this device, empty when the settings give none.
    static std::string PageAddress();

    // Whether the platform's package manager lists the package.
    static bool IsAppInstalled(const std::string& package);
    // The installed packages as the platform reports them; the desktop has none.
    static void SetPackageList(PackageList packages);

private:
    Engine::Subscription click_;
};

}  // namespace Tavorin::Tessaro::Shared::View::SocialNetworks
