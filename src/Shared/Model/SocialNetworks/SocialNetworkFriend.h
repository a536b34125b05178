#pragma once
// One friend of the player on the social network, with the map level the cloud reports for it.
#include <string>

#include "Engine/Core/Event.h"

namespace Tavorin::Tessaro::Shared::Model::SocialNetworks {

class SocialNetworkFriend {
public:
    SocialNetworkFriend(std::string id, std::string firstName) : id_(std::move(id)), firstName_(std::move(firstName)) {}

    const std::string& id() const { return id_; }
    const std::string& firstName() const { return firstName_; }
    int mapLevel() const { return mapLevel_; }
    // Raises OnMapLevelChanged only when the level really changes.
    void SetMapLevel(int mapLevel);

    static Engine::Event<SocialNetworkFriend&>& OnMapLevelChanged();

private:
    std::string id_;
    std::string firstName_;
    int mapLevel_ = 0;
};

}  // namespace Tavorin::Tessaro::Shared::Model::SocialNetworks
