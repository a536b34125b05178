/*
 * Stores a friend's map level and announces changes through one event that all friends share,
 * which a ModelRegistry reset clears.
 */
#include "Shared/Model/SocialNetworks/SocialNetworkFriend.h"

#include "Shared/Model/ModelRegistry.h"

namespace Tavorin::Tessaro::Shared::Model::SocialNetworks {

void SocialNetworkFriend::SetMapLevel(int mapLevel) {
    if (mapLevel == mapLevel_) return;
    // Stored before the event is raised, so a handler that reads mapLevel() sees the new value.
    mapLevel_ = mapLevel;
    OnMapLevelChanged().Invoke(*this);
}

Engine::Event<SocialNetworkFriend&>& SocialNetworkFriend::OnMapLevelChanged() {
    static Engine::Event<SocialNetworkFriend&> event;
    static const bool registered = [] {
        ModelRegistry::RegisterReset([] { event.Clear(); });
        return true;
    }();
    (void)registered;
    return event;
}

}  // namespace Tavorin::Tessaro::Shared::Model::SocialNetworks
