/*
 * Runs the video ads manager over the desktop advertising service in a headless app, and checks
 * which ads are available, when the card appears and which answer comes back. Begin puts the
 * optional ad settings, the service and the providers in place and then initialises the manager.
 * Show requests an ad and collects the callback's answers, while Card and PixelAt inspect the
 * scene and the drawn frame. Skip ends an ad with false, the close button ends it with true, and
 * both take the card away.
 */
#include "Game/View/VideoAds/DesktopAdvertisingService.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Engine/Backends/PictureRenderer.h"
#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Services/OnlineServices.h"
#include "Engine/UI/EventSystem.h"
#include "Game/Model/VideoAds/EngineVideoAdsProvider.h"
#include "Scenes/VideoAdCardLayout.h"
#include "Shared/Model/VideoAds/VideoAdsManager.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Game::View::VideoAds {
namespace {
using Shared::Model::VideoAds::VideoAdsManager;
using Shared::Model::VideoAds::VideoAdsShowReason;

// The phone screen of the game; canvas units are pixels here.
constexpr int WIDTH = 1080;
constexpr int HEIGHT = 1920;

class DesktopAdvertisingServiceTest : public ::testing::Test {
protected:
    void SetUp() override { Begin(false); }
    // The ad configuration is a game id for the platform in the online settings.
    void Begin(bool adsConfigured) {
        // The settings go in before the providers are registered and the manager is initialised,
        // so both steps run with the configuration in place.
        if (adsConfigured) {
            Engine::Services::SetOnlineSettings(Engine::OnlineSettings(
                nlohmann::json{{Model::VideoAds::EngineVideoAdsProvider::SETTINGS_SECTION,
                                {{Model::VideoAds::EngineVideoAdsProvider::ANDROID_GAME_ID_KEY, "1234567"},
                                 {Model::VideoAds::EngineVideoAdsProvider::IOS_GAME_ID_KEY, "1234568"}}}}));
        }
        Engine::GameObject& events = Engine::GameObject::Create("EventSystem");
        events.AddComponent<Engine::EventSystem>();
        events.AddComponent<Engine::StandaloneInputModule>();
        Model::VideoAds::EngineVideoAdsProvider::SetAdvertisingService(service);
        Model::VideoAds::RegisterVideoAdsProviders();
        VideoAdsManager::instance().Initialize();
        app.RunFrames(1);
    }

    // Draws the last frame again and returns one pixel's red, green and blue. Rows run downwards
    // with three values per pixel, so at width 1080 the pixel (20, 20) starts at (20 * 1080 + 20)
    // * 3 = 64860. The point must lie inside the picture.
    std::array<int, 3> PixelAt(int x, int y) {
        const auto picture = Engine::RenderPicture(app.LastFrame(), WIDTH, HEIGHT);
        const std::size_t i = (static_cast<std::size_t>(y) * picture.width + x) * 3;
        return {picture.rgb[i], picture.rgb[i + 1], picture.rgb[i + 2]};
    }
    // Null while the active scene has no card root, which the tests read as "no card".
    Engine::GameObject* Card() { return Engine::SceneManager::ActiveScene().FindRoot(DesktopAdvertisingService::CARD_NAME); }
    void Show(VideoAdsShowReason reason) {
        // Answers are appended, not overwritten, so a missing or repeated callback shows as a
        // wrong vector length.
        VideoAdsManager::instance().ShowVideoAd(reason, [this](bool completed) { answers.push_back(completed); });
        app.RunFrames(2);
    }

    // Declared first, so the app exists before the service and outlives it: members are destroyed
    // in reverse order.
    Engine::Headless::TestApp app{Engine::ScreenInfo{WIDTH, HEIGHT, 440}};
    std::shared_ptr<DesktopAdvertisingService> service =
        std::make_shared<DesktopAdvertisingService>(&Scenes::VideoAdCardLayout::Build);
    std::vector<bool> answers;
};

struct ReadinessCase {
    const char* name;
    bool adsConfigured;
    // Expected for LevelStart only; the rewarded reasons are expected to be available in both
    // cases.
    bool interstitialReady;
};

class DesktopAdvertisingReadinessTest : public DesktopAdvertisingServiceTest,
                                        public ::testing::WithParamInterface<ReadinessCase> {
protected:
    // Left empty because the test calls Begin itself with its parameter; the inherited SetUp would
    // already have initialised the manager without ads.
    void SetUp() override {}
};

// Rewarded videos are always there; the interstitial only with an ad configuration, as an ad
// network without fill answers "no ad".
TEST_P(DesktopAdvertisingReadinessTest, rewardedVideosAlwaysTheInterstitialOnlyWithAds) {
    Begin(GetParam().adsConfigured);
    for (const auto reason :
         {VideoAdsShowReason::GetEnergy, VideoAdsShowReason::WheelOfFortune, VideoAdsShowReason::GetPowerUp}) {
        EXPECT_TRUE(VideoAdsManager::instance().IsVideoAdAvailable(reason));
    }
    EXPECT_EQ(VideoAdsManager::instance().IsVideoAdAvailable(VideoAdsShowReason::LevelStart),
              GetParam().interstitialReady);
}

INSTANTIATE_TEST_SUITE_P(Configurations, DesktopAdvertisingReadinessTest,
                         ::testing::Values(ReadinessCase{"withoutAds", false, false},
                                           ReadinessCase{"withAds", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A level start without ads configured meets no card: the answer is "no ad", at once.
TEST_F(DesktopAdvertisingServiceTest, withoutAdsTheLevelStartInterstitialAnswersNoAdAndShowsNothing) {
    Show(VideoAdsShowReason::LevelStart);
    // Extra frames, so that a card arriving late would still be caught.
    app.RunFrames(2);
    EXPECT_EQ(Card(), nullptr);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(service->shown().empty());
}

TEST_F(DesktopAdvertisingServiceTest, theCardCountsDownThenCloseEndsTheAdWatched) {
    Show(VideoAdsShowReason::GetEnergy);
    ASSERT_NE(Card(), nullptr);
    // The dark veil over everything, the orange Skip under the panel, no close before the
    // countdown ends; then the round close in the panel's top right corner.
    const auto corner = PixelAt(20, 20);
    // The three channels together stay below 180, an average of 60 each.
    EXPECT_LT(corner[0] + corner[1] + corner[2], 3 * 60);
    // The point (420, 1430), left of the middle of the button so that its label is less likely to
    // be hit.
    const auto skip = PixelAt(540 - 120, 960 + 470);
    EXPECT_GT(skip[0], skip[2] + 60) << "orange";
    // Left of the cross on the close button, centred 400 right of and 320 above the middle.
    constexpr int CLOSE_X = 540 + 400 - 45;
    constexpr int CLOSE_Y = 960 - 320;
    // Taken while the close is hidden, to compare with the same point after the countdown.
    const auto closeBefore = PixelAt(CLOSE_X, CLOSE_Y);
    ASSERT_NE(Card()->Find("Close"), nullptr);
    EXPECT_FALSE(Card()->Find("Close")->ActiveSelf());
    app.AdvanceRealSeconds(3.1f);
    EXPECT_TRUE(Card()->Find("Close")->ActiveSelf());
    const auto closeAfter = PixelAt(CLOSE_X, CLOSE_Y);
    EXPECT_GT(std::abs(closeAfter[0] - closeBefore[0]) + std::abs(closeAfter[1] - closeBefore[1]) +
                  std::abs(closeAfter[2] - closeBefore[2]),
              60)
        << "the close shows once the countdown is over";
    EXPECT_GT(closeAfter[0], closeAfter[2] + 60) << "orange";
    // The end of the countdown alone answers nothing; the ad counts as watched when the close is
    // tapped.
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(app, "ads/video-card"));
    app.TapObject(std::string(DesktopAdvertisingService::CARD_NAME) + "/Close");
    app.RunFrames(3);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(Card(), nullptr);
}

TEST_F(DesktopAdvertisingServiceTest, skipEndsTheAdUnwatchedAtOnce) {
    Show(VideoAdsShowReason::GetEnergy);
    ASSERT_NE(Card(), nullptr);
    app.TapObject(std::string(DesktopAdvertisingService::CARD_NAME) + "/Skip");
    app.RunFrames(3);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(Card(), nullptr);
    // The manager must leave its showing state too, not just lose the card.
    EXPECT_FALSE(VideoAdsManager::instance().videoAdShowing());
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::View::VideoAds
