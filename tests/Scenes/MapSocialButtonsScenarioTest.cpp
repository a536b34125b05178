// The social buttons on the map as a new player who has not connected meets them, by touches:
// the connect button and the asks for gifts lead to the connect popup and ask the network for
// nothing, the like button opens the game's page, and without a page there is no like button.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Services/OnlineServices.h"
#include "Engine/Services/Services.h"
#include "Main/View/ConnectPopup/ConnectPopupView.h"
#include "Scenes/GameFlowHarness.h"
#include "Scenes/StartPopupSteps.h"
#include "Shared/Model/SocialNetworks/SocialNetwork.h"
#include "Shared/Model/TypeFactory.h"
#include "Shared/View/SocialNetworks/FacebookLikeButton.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Shared::Model::SocialNetworks::SocialNetwork;
using Testing::GameFlowHarness;

constexpr const char* kPageUrl = "https://example.org/tessaro";

// A started network the player has not connected to; it counts what it is asked.
class NotConnectedNetwork final : public SocialNetwork {
public:
    NotConnectedNetwork() { SetInitialized(true); }
    void Connect() override { ++connects; }
    void SendRequest(const Shared::Model::SocialNetworks::SocialNetworkRequest&, const RecipientIds&,
                     const RecipientIds&, const SendRequestCallback&) override {
        ++requests;
    }
    int connects = 0;
    int requests = 0;
};

class MapSocialButtons {
public:
    explicit MapSocialButtons(bool withPage) {
        GameFlowHarness::SwitchTutorialsOff();
        if (withPage)
            Engine::Services::SetOnlineSettings(
                Engine::OnlineSettings(nlohmann::json{{"facebook", {{"likePageUrl", kPageUrl}}}}));
        EXPECT_TRUE(Testing::TapStartPlay(game.app));
        EXPECT_TRUE(game.RunUntilMapTakesTaps());
        game.app.AdvanceGameSeconds(1.5f + Map::View::MapView::INTRO_SECONDS);
    }
    NotConnectedNetwork& network() const { return static_cast<NotConnectedNetwork&>(SocialNetwork::instance()); }
    bool ConnectPopupOpen() const {
        return game.popups()->IsPopupOpen(game.popups()->GetPopupView<Main::View::ConnectPopup::ConnectPopupView>());
    }

    std::shared_ptr<Engine::AppInfo> appInfo = GameFlowHarness::ReleaseAppInfo();
    GameFlowHarness game{appInfo};
    // After the game's scenes are registered, which drop a social network without settings.
    Shared::Model::ScopedTypeRegistration<SocialNetwork> facebook{SocialNetwork::FACEBOOK_TYPE,
                                                                  [] { return std::make_unique<NotConnectedNetwork>(); }};
};

struct ConnectLeadCase {
    const char* name;
    const char* button;
};

class MapSocialButtonLeadsToConnectTest : public ::testing::TestWithParam<ConnectLeadCase> {};

TEST_P(MapSocialButtonLeadsToConnectTest, aTouchWhileNotConnectedOpensTheConnectPopupAndSendsNothing) {
    MapSocialButtons map(true);
    ASSERT_FALSE(map.ConnectPopupOpen());
    map.game.app.TapObject(std::string("MapView/CanvasUI/") + GetParam().button);
    ASSERT_TRUE(map.game.app.RunUntil([&] { return map.ConnectPopupOpen(); }, 120));
    EXPECT_EQ(map.network().requests, 0);
    EXPECT_TRUE(map.appInfo->openedUrls.empty());
}

INSTANTIATE_TEST_SUITE_P(Buttons, MapSocialButtonLeadsToConnectTest,
                         ::testing::Values(ConnectLeadCase{"connect", "FacebookConnectButton/Holder"},
                                           ConnectLeadCase{"askForCoins", "FacebookAskFriendsCoinsButton"},
                                           ConnectLeadCase{"askForLives", "FacebookAskFriendsEnergyButton"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MapSocialButtonsScenarioTest, theLikeButtonOpensTheGamesPageInTheBrowserOnTheDesktop) {
    MapSocialButtons map(true);
    map.game.app.TapObject("MapView/CanvasUI/FacebookLikeButton");
    map.game.app.RunFrames(2);
    EXPECT_EQ(map.appInfo->openedUrls, std::vector<std::string>{kPageUrl});
    EXPECT_FALSE(map.ConnectPopupOpen());
}

TEST(MapSocialButtonsScenarioTest, aGameWithoutAPageShowsNoLikeButton) {
    MapSocialButtons map(false);
    auto* like = map.game.map()->GetGameObject().Find("CanvasUI/FacebookLikeButton");
    ASSERT_NE(like, nullptr) << "placed on the map";
    EXPECT_FALSE(like->ActiveInHierarchy());
    EXPECT_THROW(map.game.app.TapObject("MapView/CanvasUI/FacebookLikeButton"), std::invalid_argument) << "nothing to touch";
    EXPECT_TRUE(map.appInfo->openedUrls.empty());
}

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
