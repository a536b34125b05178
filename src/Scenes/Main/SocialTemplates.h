#pragma once
// The social buttons, the share button and the round user picture as object templates
// ("Social/..."), for the screens that place them (the map, the inbox, profile and share
// popups) and the gallery's social page.
#include <array>

namespace Tavorin::Tessaro::Scenes {

class SocialTemplates {
public:
    static constexpr const char* CONNECT_BUTTON = "Social/FacebookConnectButton";
    static constexpr const char* INBOX_BUTTON = "Social/FacebookInboxButton";
    static constexpr const char* ASK_FRIENDS_COINS_BUTTON = "Social/FacebookAskFriendsCoinsButton";
    static constexpr const char* ASK_FRIENDS_ENERGY_BUTTON = "Social/FacebookAskFriendsEnergyButton";
    static constexpr const char* INVITE_BUTTON = "Social/FacebookInviteButton";
    static constexpr const char* LIKE_BUTTON = "Social/FacebookLikeButton";
    static constexpr const char* SHARE_BUTTON = "Social/ShareButton";
    static constexpr const char* USER_IMAGE = "Social/SocialNetworkUserImage";

    static void Register();
};

}  // namespace Tavorin::Tessaro::Scenes
