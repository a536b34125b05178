#pragma once
// A social network whose connection the test flips by hand, with a user id and access token,
// registered under the Facebook class name for as long as it lives.
#include <memory>
#include <optional>
#include <string>

#include "Shared/Model/SocialNetworks/SocialNetwork.h"
#include "Shared/Model/TypeFactory.h"

namespace Tavorin::Tessaro::Game::Model::Database {

class TestSocialNetwork final : public Shared::Model::SocialNetworks::SocialNetwork {
public:
    std::string user;
    std::string token;

    std::optional<std::string> accessToken() const override { return connected() ? std::optional(token) : std::nullopt; }
    std::optional<std::string> userId() const override { return connected() ? std::optional(user) : std::nullopt; }

    void SetConnectedNow(bool connected) {
        SetConnected(connected);
        TriggerConnectionChanged(connected);
    }
    void AddFriend(const std::string& id, const std::string& firstName) {
        mutableFriends().emplace(id, Shared::Model::SocialNetworks::SocialNetworkFriend(id, firstName));
    }
};

// Registers a TestSocialNetwork as the social network; `network()` is the instance once made.
class TestSocialNetworkRegistration {
public:
    TestSocialNetworkRegistration(std::string user, std::string token)
        : registration_(Shared::Model::SocialNetworks::SocialNetwork::FACEBOOK_TYPE, [user, token] {
              auto network = std::make_unique<TestSocialNetwork>();
              network->user = user;
              network->token = token;
              return network;
          }) {}
    TestSocialNetwork& network() {
        return dynamic_cast<TestSocialNetwork&>(Shared::Model::SocialNetworks::SocialNetwork::instance());
    }

private:
    Shared::Model::ScopedTypeRegistration<Shared::Model::SocialNetworks::SocialNetwork> registration_;
};

}  // namespace Tavorin::Tessaro::Game::Model::Database
