#pragma once
// The game's view of the player's social-network account. This base class is a working stub:
// never initialised or connected, no friends, no requests, so the game runs without a
// network. The network's implementation derives from it and overrides the virtual operations;
// `instance` picks it by class name when it is registered.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Core/Event.h"

namespace Tavorin::Tessaro::Shared::Model::SocialNetworks {

class SocialNetwork {
public:
    static constexpr const char* FACEBOOK_TYPE = "Tavorin::Tessaro::Game::Model::SocialNetworks::FacebookSocialNetwork";
    static constexpr int INITIALIZE_TIMEOUT = 30;
    static constexpr int CONNECT_TIMEOUT = 30;

    // The implementation registered under FACEBOOK_TYPE, else the stub; created on first use.
    static SocialNetwork& instance();

    virtual ~SocialNetwork() = default;
    SocialNetwork(const SocialNetwork&) = delete;
    SocialNetwork& operator=(const SocialNetwork&) = delete;

    bool initialized() const { return initialized_; }
    bool connected() const { return connected_; }
    const std::optional<std::string>& firstName() const { return firstName_; }

    // Raised with the new state whenever `connected` flips.
    Engine::Event<bool>& OnConnectionChanged() { return onConnectionChanged_; }
    void TriggerConnectionChanged(bool connected) { onConnectionChanged_.Invoke(connected); }

    virtual std::optional<std::string> accessToken() const { return std::nullopt; }
    virtual std::optional<std::string> userId() const { return std::nullopt; }
    virtual void Initialize() {}
    virtual void Connect() {}
    virtual void Disconnect() {}
    virtual void SendInvite();
    virtual void FetchRequests();
    // The stub has nothing to delete and says so at once.
    virtual void DeleteRequest(const std::string& id, const std::function<void(bool)>& callback);

protected:
    SocialNetwork() = default;

    void SetInitialized(bool initialized) { initialized_ = initialized; }
    void SetConnected(bool connected) { connected_ = connected; }
    void SetFirstName(std::optional<std::string> firstName) { firstName_ = std::move(firstName); }

private:
    bool initialized_ = false;
    bool connected_ = false;
    std::optional<std::string> firstName_;
    Engine::Event<bool> onConnectionChanged_;
};

}  // namespace Tavorin::Tessaro::Shared::Model::SocialNetworks
