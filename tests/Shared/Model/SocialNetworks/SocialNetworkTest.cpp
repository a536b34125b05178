/*
 * Checks the social network in its two forms: the stub used when no implementation is registered,
 * and an implementation picked by its registered name. The stub never connects but still answers
 * callbacks, some inside the call and SendRequest through the dispatcher, so callers need not
 * handle its absence. The remaining test covers the event raised when a friend's map level
 * changes.
 */
#include "Shared/Model/SocialNetworks/SocialNetwork.h"

#include <gtest/gtest.h>

#include "Engine/Services/Services.h"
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

    // Both calls are accepted but change nothing: the stub stays uninitialized and disconnected.
    network.Initialize();
    network.Connect();
    EXPECT_FALSE(network.initialized());
    EXPECT_FALSE(network.connected());
    EXPECT_EQ(network.userId(), std::nullopt);
    EXPECT_EQ(network.accessToken(), std::nullopt);
    EXPECT_EQ(network.firstName(), std::nullopt);

    // Starts unset, so a callback that never ran is told apart from an answer of false.
    std::optional<bool> deleted;
    network.DeleteRequest("r1", [&](bool ok) { deleted = ok; });
    EXPECT_EQ(deleted, true);  // answered at once
    network.FetchRequests();
    network.SendInvite();
    EXPECT_TRUE(log.Has(LogLevel::Info, "SocialNetwork: DeleteRequest mock"));
    EXPECT_TRUE(log.Has(LogLevel::Info, "SocialNetwork: FetchRequests mock"));
    EXPECT_TRUE(log.Has(LogLevel::Info, "SocialNetwork: SendInvide mock"));
    EXPECT_EQ(network.requestsCount(), 0);
    EXPECT_TRUE(network.allFriends().empty());
    EXPECT_EQ(network.GetFriend("f1"), nullptr);

    int pictures = 0;
    // The stub has no picture to give, yet it must call back once with null, or a caller waiting
    // for the picture would wait for ever.
    network.FetchUserTexture("f1", [&](std::shared_ptr<const SocialNetworkPicture> picture) {
        ++pictures;
        EXPECT_EQ(picture, nullptr);
    });
    EXPECT_EQ(pictures, 1);
}

TEST(SocialNetworkTest, stubSendRequestAnswersOnceWithNothingAfterTheCallReturned) {
    auto& network = SocialNetwork::instance();
    int answers = 0;
    // Set after SendRequest returns, so the callback can tell whether it was run inside the call.
    bool returned = false;
    network.SendRequest(SocialNetworkRequest{}, std::nullopt, std::nullopt,
                        [&](std::optional<std::string> id, std::optional<std::vector<std::string>> recipients) {
                            ++answers;
                            EXPECT_TRUE(returned) << "answered inside the call";
                            EXPECT_EQ(id, std::nullopt);
                            EXPECT_EQ(recipients, std::nullopt);
                        });
    returned = true;
    EXPECT_EQ(answers, 0);
    Engine::Services::Dispatcher().RunPending();
    // The second run would expose an answer that was queued twice.
    Engine::Services::Dispatcher().RunPending();
    EXPECT_EQ(answers, 1);
}

TEST(SocialNetworkFriendTest, onlyARealChangeOfTheMapLevelIsRaised) {
    SocialNetworkFriend friendOfPlayer("f1", "Ann");
    std::vector<int> raised;
    // The event is static, shared by all friends, and passes the friend that changed. The
    // subscription is kept in a variable so that it lasts until the levels have been set.
    auto subscription = SocialNetworkFriend::OnMapLevelChanged().Subscribe(
        [&](SocialNetworkFriend& changed) { raised.push_back(changed.mapLevel()); });
    // Raises nothing, because a new friend already has level 0.
    friendOfPlayer.SetMapLevel(0);
    friendOfPlayer.SetMapLevel(12);
    friendOfPlayer.SetMapLevel(12);
    friendOfPlayer.SetMapLevel(13);
    EXPECT_EQ(raised, (std::vector<int>{12, 13}));
}

// A minimal implementation that connects at once.
class ConnectingNetwork : public SocialNetwork {
public:
    std::optional<std::string> userId() const override { return std::string("fb-7"); }
    void Connect() override {
        // The state is set before the event is raised, so a handler that asks connected() already
        // gets true.
        SetConnected(true);
        TriggerConnectionChanged(true);
    }
};

TEST(SocialNetworkTest, registeredImplementationIsPickedByName) {
    // Must be registered before the first call of instance(), which chooses the implementation and
    // logs its name.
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
