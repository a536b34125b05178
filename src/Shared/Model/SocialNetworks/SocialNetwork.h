#pragma once
// The game's view of the player's social-network account. This base class is a working stub:
// never initialised or connected, no friends, no requests, so the game runs without a
// network. The network's implementation derives from it and overrides the virtual operations;
// `instance` picks it by class name when it is registered.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Event.h"
#include "Shared/Model/SocialNetworks/SocialNetworkFriend.h"
#include "Shared/Model/SocialNetworks/SocialNetworkRequest.h"

namespace Tavorin::Tessaro::Shared::Model::SocialNetworks {

// A user's profile picture as the network sent it (an encoded PNG or JPEG file); the view
// side decodes it into a texture.
struct SocialNetworkPicture {
    std::vector<std::uint8_t> bytes;
};

class SocialNetwork {
public:
    static constexpr const char* FACEBOOK_TYPE = "Tavorin::Tessaro::Game::Model::SocialNetworks::FacebookSocialNetwork";
    static constexpr int INITIALIZE_TIMEOUT = 30;
    static constexpr int CONNECT_TIMEOUT = 30;

    using PictureCallback = std::function<void(std::shared_ptr<const SocialNetworkPicture>)>;
    // The new request's id and the ids it went to, or two absent values when nothing was sent.
    using SendRequestCallback =
        std::function<void(std::optional<std::string> requestId, std::optional<std::vector<std::string>> recipientIds)>;
    using RecipientIds = std::optional<std::vector<std::string>>;

    // The implementation registered under FACEBOOK_TYPE, else the stub; created on first use.
    static SocialNetwork& instance();

    virtual ~SocialNetwork() = default;
    SocialNetwork(const SocialNetwork&) = delete;
    SocialNetwork& operator=(const SocialNetwork&) = delete;

    bool initialized() const { return initialized_; }
    bool connected() const { return connected_; }
    const std::optional<std::string>& firstName() const { return firstName_; }
    // Unscaled app seconds when the work started, -1 when none runs. The windows end lazily:
    // nothing fires after 30 s, the state simply reads false.
    double initializeStartedAt() const { return initializeStartedAt_; }
    double connectStartedAt() const { return connectStartedAt_; }
    bool initializing() const;
    bool connecting() const;

    const std::vector<SocialNetworkRequest>& requests() const { return requests_; }
    int requestsCount() const { return static_cast<int>(requests_.size()); }
    const std::map<std::string, SocialNetworkFriend>& friends() const { return friends_; }
    std::vector<SocialNetworkFriend*> allFriends();
    SocialNetworkFriend* GetFriend(const std::string& friendId);

    // Raised with the new state whenever `connected` flips.
    Engine::Event<bool>& OnConnectionChanged() { return onConnectionChanged_; }
    void TriggerConnectionChanged(bool connected) { onConnectionChanged_.Invoke(connected); }

    virtual std::optional<std::string> accessToken() const { return std::nullopt; }
    virtual std::optional<std::string> userId() const { return std::nullopt; }
    // The stub has no pictures and answers with none at once.
    virtual void FetchUserTexture(const std::string& uidToFetch, const PictureCallback& callback);
    virtual void Initialize() {}
    virtual void Connect() {}
    virtual void Disconnect() {}
    // No recipients lets the player choose in the network's dialog; blocked ids are left out
    // of that choice. The stub sends nothing and says so once, after this call has returned.
    virtual void SendRequest(const SocialNetworkRequest& request, const RecipientIds& recipientIds,
                             const RecipientIds& blockedRecipientIds, const SendRequestCallback& callback);
    virtual void SendInvite();
    virtual void FetchRequests();
    // The stub has nothing to delete and says so at once.
    virtual void DeleteRequest(const std::string& id, const std::function<void(bool)>& callback);

protected:
    SocialNetwork() = default;

    void SetInitialized(bool initialized) { initialized_ = initialized; }
    void SetConnected(bool connected) { connected_ = connected; }
    void SetFirstName(std::optional<std::string> firstName) { firstName_ = std::move(firstName); }
    void SetInitializeStartedAt(double appTime) { initializeStartedAt_ = appTime; }
    void SetConnectStartedAt(double appTime) { connectStartedAt_ = appTime; }
    std::vector<SocialNetworkRequest>& mutableRequests() { return requests_; }
    std::map<std::string, SocialNetworkFriend>& mutableFriends() { return friends_; }
    // Unscaled seconds since the app started.
    static double AppTime();

private:
    bool initialized_ = false;
    bool connected_ = false;
    std::optional<std::string> firstName_;
    double initializeStartedAt_ = -1;
    double connectStartedAt_ = -1;
    std::vector<SocialNetworkRequest> requests_;
    std::map<std::string, SocialNetworkFriend> friends_;
    Engine::Event<bool> onConnectionChanged_;
};

}  // namespace Tavorin::Tessaro::Shared::Model::SocialNetworks
