#include "Game/View/VideoAds/DesktopAdvertisingService.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "Engine/Backends/PictureRenderer.h"
#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/UI/EventSystem.h"
#include "Game/Model/VideoAds/EngineVideoAdsProvider.h"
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
    void SetUp() override {
        Engine::GameObject& events = Engine::GameObject::Create("EventSystem");
        events.AddComponent<Engine::EventSystem>();
        events.AddComponent<Engine::StandaloneInputModule>();
        Model::VideoAds::EngineVideoAdsProvider::SetAdvertisingService(service);
        Model::VideoAds::RegisterVideoAdsProviders();
        VideoAdsManager::instance().Initialize();
        app.RunFrames(1);
    }

    std::array<int, 3> PixelAt(int x, int y) {
        const auto picture = Engine::RenderPicture(app.LastFrame(), WIDTH, HEIGHT);
        const std::size_t i = (static_cast<std::size_t>(y) * picture.width + x) * 3;
        return {picture.rgb[i], picture.rgb[i + 1], picture.rgb[i + 2]};
    }
    Engine::GameObject* Card() { return Engine::SceneManager::ActiveScene().FindRoot(DesktopAdvertisingService::CARD_NAME); }
    void Show(VideoAdsShowReason reason) {
        VideoAdsManager::instance().ShowVideoAd(reason, [this](bool completed) { answers.push_back(completed); });
        app.RunFrames(2);
    }

    Engine::Headless::TestApp app{Engine::ScreenInfo{WIDTH, HEIGHT, 440}};
    std::shared_ptr<DesktopAdvertisingService> service = std::make_shared<DesktopAdvertisingService>();
    std::vector<bool> answers;
};

TEST_F(DesktopAdvertisingServiceTest, bothPlacementsAreAlwaysReady) {
    for (const auto reason : {VideoAdsShowReason::LevelStart, VideoAdsShowReason::GetEnergy}) {
        EXPECT_TRUE(VideoAdsManager::instance().IsVideoAdAvailable(reason));
    }
}

TEST_F(DesktopAdvertisingServiceTest, theCardCountsDownThenCloseEndsTheAdWatched) {
    Show(VideoAdsShowReason::LevelStart);
    ASSERT_NE(Card(), nullptr);
    // The dark veil over everything, the blue Skip button, no Close before the countdown ends.
    const auto corner = PixelAt(20, 20);
    EXPECT_LT(corner[0] + corner[1] + corner[2], 3 * 60);
    const auto skip = PixelAt(250, 1160);
    EXPECT_GT(skip[2], skip[0] + 60) << "blue";
    const auto closeBefore = PixelAt(830, 1160);
    EXPECT_LT(closeBefore[2], 80) << "Close waits for the countdown";
    ASSERT_NE(Card()->Find("Close"), nullptr);
    EXPECT_FALSE(Card()->Find("Close")->ActiveSelf());
    app.AdvanceRealSeconds(3.1f);
    EXPECT_TRUE(Card()->Find("Close")->ActiveSelf());
    const auto closeAfter = PixelAt(830, 1160);
    EXPECT_GT(closeAfter[2], closeAfter[0] + 60) << "Close shows once the countdown is over";
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(app, "ads/test-card"));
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
    EXPECT_FALSE(VideoAdsManager::instance().videoAdShowing());
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::View::VideoAds
