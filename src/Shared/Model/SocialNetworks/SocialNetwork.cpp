#include "Shared/Model/SocialNetworks/SocialNetwork.h"

#include "Engine/Services/Services.h"
#include "Shared/Model/ModelRegistry.h"
#include "Shared/Model/TypeFactory.h"

namespace Tavorin::Tessaro::Shared::Model::SocialNetworks {

SocialNetwork& SocialNetwork::instance() {
    static std::unique_ptr<SocialNetwork> current;
    static const bool registered = [] {
        ModelRegistry::RegisterReset([] { current.reset(); });
        return true;
    }();
    (void)registered;
    if (!current) {
        current = TypeFactory<SocialNetwork>::Create(FACEBOOK_TYPE);
        if (current) {
            Engine::Services::Log().Info("SocialNetwork: Using facebook");
        } else {
            current.reset(new SocialNetwork());
            Engine::Services::Log().Info("SocialNetwork: Using stub");
        }
    }
    return *current;
}

void SocialNetwork::SendInvite() { Engine::Services::Log().Info("SocialNetwork: SendInvide mock"); }

void SocialNetwork::FetchRequests() { Engine::Services::Log().Info("SocialNetwork: FetchRequests mock"); }

void SocialNetwork::DeleteRequest(const std::string& /*id*/, const std::function<void(bool)>& callback) {
    Engine::Services::Log().Info("SocialNetwork: DeleteRequest mock");
    if (callback) callback(true);
}

}  // namespace Tavorin::Tessaro::Shared::Model::SocialNetworks
