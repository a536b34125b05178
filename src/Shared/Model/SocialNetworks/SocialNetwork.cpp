/*
 * Chooses the social network the game talks to and supplies the stub's answers. The first
 * instance() call asks the type factory for the registered implementation and falls back to this
 * base class; the choice then holds until a model reset. The stub's operations log or call back
 * without contacting anything, though their callbacks differ in timing: pictures and deletions are
 * answered inside the call, SendRequest later from the dispatcher.
 */
#include "Shared/Model/SocialNetworks/SocialNetwork.h"

#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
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
        // A null result means no implementation was created under that name, which selects the
        // stub.
        current = TypeFactory<SocialNetwork>::Create(FACEBOOK_TYPE);
        if (current) {
            Engine::Services::Log().Info("SocialNetwork: Using facebook");
        } else {
            // The constructor is protected, so std::make_unique could not reach it.
            current.reset(new SocialNetwork());
            Engine::Services::Log().Info("SocialNetwork: Using stub");
        }
    }
    return *current;
}

double SocialNetwork::AppTime() { return Engine::Time::RealTime(); }

// The start time is -1 when nothing runs, and 0 is a valid start, hence the >= 0 test. Work
// started at 12.0 s reads as initializing through 42.0 s and as stopped after that, with the field
// itself unchanged.
bool SocialNetwork::initializing() const {
    return initializeStartedAt_ >= 0 && AppTime() <= initializeStartedAt_ + INITIALIZE_TIMEOUT;
}

bool SocialNetwork::connecting() const { return connectStartedAt_ >= 0 && AppTime() <= connectStartedAt_ + CONNECT_TIMEOUT; }

// The pointers lead into the friends map, in order of id, and each is valid until its entry is
// removed.
std::vector<SocialNetworkFriend*> SocialNetwork::allFriends() {
    std::vector<SocialNetworkFriend*> all;
    all.reserve(friends_.size());
    for (auto& [id, friendOfPlayer] : friends_) all.push_back(&friendOfPlayer);
    return all;
}

// Looks up without inserting, so an unknown id gives null and the map stays as it was.
SocialNetworkFriend* SocialNetwork::GetFriend(const std::string& friendId) {
    const auto found = friends_.find(friendId);
    return found == friends_.end() ? nullptr : &found->second;
}

void SocialNetwork::FetchUserTexture(const std::string& /*uidToFetch*/, const PictureCallback& callback) {
    if (callback) callback(nullptr);
}

void SocialNetwork::SendRequest(const SocialNetworkRequest& /*request*/, const RecipientIds& /*recipientIds*/,
                                const RecipientIds& /*blockedRecipientIds*/, const SendRequestCallback& callback) {
    Engine::Services::Log().Info("SocialNetwork: SendRequest mock");
    // The posted task captures a copy of the callback, because the caller's reference may be gone
    // by the time it runs.
    if (!callback) return;
    // Answered from the main-thread queue, as a real dialog would, so the caller's state is
    // settled before it hears that nothing was sent.
    Engine::Services::Dispatcher().Post([callback] { callback(std::nullopt, std::nullopt); });
}

void SocialNetwork::SendInvite() { Engine::Services::Log().Info("SocialNetwork: SendInvide mock"); }

void SocialNetwork::FetchRequests() { Engine::Services::Log().Info("SocialNetwork: FetchRequests mock"); }

void SocialNetwork::DeleteRequest(const std::string& /*id*/, const std::function<void(bool)>& callback) {
    Engine::Services::Log().Info("SocialNetwork: DeleteRequest mock");
    // Runs before DeleteRequest returns, so the caller must have its own state ready beforehand.
    if (callback) callback(true);
}

}  // namespace Tavorin::Tessaro::Shared::Model::SocialNetworks
