#include "Shared/Model/SocialNetworks/SocialNetwork.h"

#include <gtest/gtest.h>

#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/TypeFactory.h"

namespace Tavorin::Tessaro::Shared::Model::SocialNetworks {
namespace {

using Engine::LogLevel;

TEST(SocialNetworkTest, stubServesWithoutAnImplementation) {
    CapturedLog log;
    auto& network = SocialNetwork::instance();
    EXPECT_TRUE(log.Has(LogLevel::Info, "SocialNetwork: Using stub"));
    EXPECT_EQ(&network, &SocialNetwork::instance());

    network.Initialize();
    network.Connect();
    EXPECT_FALSE(network.initialized());
    EXPECT_FALSE(network.connected());
    EXPECT_EQ(network.userId(), std::nullopt);
    EXPECT_EQ(network.accessToken(), std::nullopt);
    EXPECT_EQ(network.firstName(), std::nullopt);

    std::optional<bool> deleted;
    network.DeleteRequest("r1", [&](bool ok) { deleted = ok; });
    EXPECT_EQ(deleted, true);  // answered at once
    network.FetchRequests();
    network.SendInvite();
    EXPECT_TRUE(log.Has(LogLevel::Info, "SocialNetwork: DeleteRequest mock"));
    EXPECT_TRUE(log.Has(LogLevel::Info, "SocialNetwork: FetchRequests mock"));
    EXPECT_TRUE(log.Has(LogLevel::Info, "SocialNetwork: SendInvide mock"));
}

class ConnectingNetwork : public SocialNetwork {
public:
    std::optional<std::string> userId() const override { return std::string("fb-7"); }
    void Connect() override {
        SetConnected(true);
        TriggerConnectionChanged(true);
    }
};

TEST(SocialNetworkTest, registeredImplementationIsPickedByName) {
    ScopedTypeRegistration<SocialNetwork> facebook(SocialNetwork::FACEBOOK_TYPE,
                                                   [] { return std::make_unique<ConnectingNetwork>(); });
    CapturedLog log;
    auto& network = SocialNetwork::instance();
    EXPECT_TRUE(log.Has(LogLevel::Info, "SocialNetwork: Using facebook"));
    std::vector<bool> changes;
    auto subscription = network.OnConnectionChanged().Subscribe([&](bool connected) { changes.push_back(connected); });
    network.Connect();
    EXPECT_TRUE(network.connected());
    EXPECT_EQ(network.userId(), "fb-7");
    EXPECT_EQ(changes, std::vector<bool>{true});
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model::SocialNetworks
