/*
 * Runs the video ads manager against a scripted ads service and checks which provider shows an ad,
 * how its result reaches the callback and what happens when no result comes. A test sets the
 * readiness and the result on world.ads, asks for an ad through ShowVideoAd, and gets the answer
 * only once ShopTestWorld::Pump has run. Outcomes that the callback cannot tell apart, such as a
 * refusal and a failed ad, are told apart by the captured log. Provider names have to be added
 * before a test first calls VideoAdsManager::instance(), because the provider list is already
 * filled when that call returns.
 */
#include "Shared/Model/VideoAds/VideoAdsManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Services/OnlineServices.h"
#include "Game/Model/VideoAds/EngineVideoAdsProvider.h"
#include "Main/Model/Shop/ShopTestWorld.h"
#include "Shared/Model/CapturedLog.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Shared::Model::VideoAds {
namespace {
using Engine::LogLevel;
using Game::Model::VideoAds::EngineVideoAdsProvider;
using Game::Model::VideoAds::IAdvertisingService;
using Main::Model::Shop::Testing::ShopTestWorld;
using ShowResult = IAdvertisingService::ShowResult;

// A second provider, always ready, that ends its ad when told.
class TestVideoAdsProvider final : public IVideoAdsProvider {
public:
    void Initialize() override { ++initialized; }
    bool IsVideoAdAvailable(VideoAdsShowReason) override { return ready; }
    // Only counts, so the ad stays on screen until the test calls Finish.
    void ShowVideoAd(VideoAdsShowReason) override { ++shown; }
    // Passes itself along so that the manager can tell which provider the report comes from.
    void Finish(bool completed) { VideoAdsManager::instance().TriggerVideoAdFinished(*this, completed); }

    bool ready = true;
    int initialized = 0;
    int shown = 0;
};

// Set by the factory in UseTwoProviders. The manager owns the provider; this pointer only lets a
// test steer it.
TestVideoAdsProvider* lastTestProvider = nullptr;

class VideoAdsManagerTest : public ::testing::Test {
protected:
    // The callback's answers, in order.
    VideoAdsManager::FinishedCallback Record() {
        // Appends instead of overwriting, so an ad answered twice shows up as an extra entry. The
        // lambda holds this and must not be called after the fixture is gone.
        return [this](bool completed) { answers.push_back(completed); };
    }
    // Call this before the first VideoAdsManager::instance(). The name is added behind the engine
    // provider's, which gives the test provider index 1.
    void UseTwoProviders() {
        VideoAdsManager::providerTypeNames().push_back("TestVideoAdsProvider");
        registration = std::make_unique<ScopedTypeRegistration<IVideoAdsProvider>>("TestVideoAdsProvider", [] {
            auto provider = std::make_unique<TestVideoAdsProvider>();
            lastTestProvider = provider.get();
            return provider;
        });
    }

    // Members are destroyed in reverse order, so the registration goes first and the world last.
    ShopTestWorld world;
    CapturedLog log;
    std::vector<bool> answers;
    std::unique_ptr<ScopedTypeRegistration<IVideoAdsProvider>> registration;
};

TEST_F(VideoAdsManagerTest, providersAreCreatedByNameAndInitializedOnce) {
    // A name without a registered class costs a warning and is skipped; the list ends up with one
    // provider, not two and not none.
    VideoAdsManager::providerTypeNames().push_back("Nowhere::Provider");
    Engine::Services::SetOnlineSettings(
        Engine::OnlineSettings(nlohmann::json{{"ads", {{"androidGameId", "A-77"}, {"iosGameId", "I-77"}}}}));
    auto app = std::make_shared<Engine::AppInfo>();
    // The platform picks the game id: with Android the service must be started with A-77, never
    // with I-77.
    app->platform = "Android";
    app->debugBuild = true;
    Engine::Services::SetApp(app);
    auto& manager = VideoAdsManager::instance();
    ASSERT_EQ(manager.videoAdsProviders().size(), 1u);
    EXPECT_TRUE(log.Has(LogLevel::Info, "VideoAdsManager: Added video ads provider "
                                        "Tavorin::Tessaro::Game::Model::VideoAds::EngineVideoAdsProvider"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "VideoAdsManager: Video ads provider not found: Nowhere::Provider"));
    manager.Initialize();
    // The second call must not reach the service, which is why the lists below hold one entry
    // each.
    manager.Initialize();
    EXPECT_EQ(world.ads->initializedWith(), std::vector<std::string>{"A-77"});
    EXPECT_EQ(world.ads->metaData(), std::vector<std::string>{"gdpr:consent=true"});
    EXPECT_TRUE(world.ads->testMode()) << "a debug build asks for test ads";
}

TEST_F(VideoAdsManagerTest, anUnsupportedServiceIsNotInitialized) {
    world.ads->SetSupported(false);
    VideoAdsManager::instance().Initialize();
    EXPECT_TRUE(world.ads->initializedWith().empty());
}

TEST_F(VideoAdsManagerTest, eachReasonHasItsPlacement) {
    EXPECT_EQ(EngineVideoAdsProvider::PlacementOf(VideoAdsShowReason::LevelStart), "interstitialVideo");
    for (const auto reason : {VideoAdsShowReason::WheelOfFortune, VideoAdsShowReason::GetEnergy, VideoAdsShowReason::GetPowerUp}) {
        EXPECT_EQ(EngineVideoAdsProvider::PlacementOf(reason), "rewardedVideo");
    }
    try {
        // 9 is none of the reasons tested above, so it reaches the branch that throws. The text is
        // compared exactly, including its two spaces before the number.
        EngineVideoAdsProvider::PlacementOf(static_cast<VideoAdsShowReason>(9));
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "No placement for  9");
    }
    auto& manager = VideoAdsManager::instance();
    // Readiness belongs to the placement, not to the service as a whole: with only rewardedVideo
    // ready, GetPowerUp has an ad and LevelStart has none.
    world.ads->SetReady("rewardedVideo", true);
    EXPECT_TRUE(manager.IsVideoAdAvailable(VideoAdsShowReason::GetPowerUp));
    EXPECT_FALSE(manager.IsVideoAdAvailable(VideoAdsShowReason::LevelStart));
}

// One result from the service with what must follow from it: the answer to the callback, and the
// level and text of the log line.
struct ResultCase {
    const char* name;
    ShowResult result;
    bool completed;
    LogLevel level;
    std::string message;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const ResultCase& c, std::ostream* out) { *out << c.name; }

class VideoAdsResultTest : public VideoAdsManagerTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(VideoAdsResultTest, answersOnceWithWhetherTheAdWasWatched) {
    TestSupport::ExpectedErrorLog expectedErrors;
    world.ads->SetReady("rewardedVideo", true);
    // The result is set before the ad is asked for, and the service gives it as the answer to that
    // ad.
    world.ads->Script(GetParam().result);
    auto& manager = VideoAdsManager::instance();
    manager.ShowVideoAd(VideoAdsShowReason::GetEnergy, Record());
    EXPECT_TRUE(answers.empty()) << "the service's answer reaches the main thread on a later frame";
    ShopTestWorld::Pump();
    EXPECT_EQ(answers, std::vector<bool>{GetParam().completed});
    EXPECT_FALSE(manager.videoAdShowing());
    EXPECT_TRUE(log.Has(GetParam().level, "EngineVideoAdsProvider: " + GetParam().message));
    // Tracked once per ad shown, whatever its result, so failed and skipped ads are counted too.
    EXPECT_EQ(log.CountContaining("Tracking TrackShowVideoAd: GetEnergy, EngineVideoAdsProvider"), 1);
}

// Only Finished answers true. The cast 7 stands for a result the provider does not know, which
// must end the ad as unwatched instead of leaving it open. GoogleTest requires the generated names
// to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Results, VideoAdsResultTest,
    ::testing::Values(ResultCase{"finished", ShowResult::Finished, true, LogLevel::Info, "The ad was successfully shown."},
                      ResultCase{"skipped", ShowResult::Skipped, false, LogLevel::Info,
                                 "The ad was skipped before reaching the end."},
                      ResultCase{"failed", ShowResult::Failed, false, LogLevel::Error, "The ad failed to be shown."},
                      ResultCase{"unknown", static_cast<ShowResult>(7), false, LogLevel::Warning, "Unknown show result: 7"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VideoAdsManagerTest, refusalsAnswerFalseOnTheNextFrameAndLeaveTheAdOnScreenAlone) {
    TestSupport::ExpectedErrorLog expectedErrors;
    auto& manager = VideoAdsManager::instance();
    // No placement has been made ready yet, so this request is refused for want of an ad.
    manager.ShowVideoAd(VideoAdsShowReason::WheelOfFortune, Record());
    EXPECT_TRUE(answers.empty()) << "never inside the call";
    ShopTestWorld::Pump();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(log.Has(LogLevel::Warning, "VideoAdsManager: No video ad available!"));

    world.ads->SetReady("interstitialVideo", true);
    // Without a scripted result the service holds its answer until AnswerHeld, which keeps the
    // first ad on screen while the second request comes in.
    world.ads->Script(std::nullopt);
    std::vector<bool> first;
    manager.ShowVideoAd(VideoAdsShowReason::LevelStart, [&](bool completed) { first.push_back(completed); });
    manager.ShowVideoAd(VideoAdsShowReason::LevelStart, Record());
    ShopTestWorld::Pump();
    // The first false is from the request without an ad, the second from the one made while
    // another ad was showing.
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_TRUE(log.Has(LogLevel::Error, "VideoAdsManager: Video Ad already showing"));
    EXPECT_TRUE(first.empty());
    EXPECT_TRUE(manager.videoAdShowing());
    world.ads->AnswerHeld(ShowResult::Finished);
    ShopTestWorld::Pump();
    // The first callback still gets its own result, so the refused request neither replaced it nor
    // ended its ad.
    EXPECT_EQ(first, std::vector<bool>{true});
}

TEST_F(VideoAdsManagerTest, anAdWithoutAResultEndsUnwatchedAfterTheTimeOutAndItsLateResultIsIgnored) {
    TestSupport::ExpectedErrorLog expectedErrors;
    // Kept short because the test waits for it to run out. It must be set before the ad is shown
    // for the wait to be this short.
    VideoAdsManager::SetShowTimeout(std::chrono::milliseconds(30));
    world.ads->SetReady("interstitialVideo", true);
    world.ads->Script(std::nullopt);
    auto& manager = VideoAdsManager::instance();
    manager.ShowVideoAd(VideoAdsShowReason::LevelStart, Record());
    // The service never answers here, so the answer that ends the wait can only come from the
    // time-out.
    ASSERT_TRUE(ShopTestWorld::PumpUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(manager.videoAdShowing());
    // The next ad starts; the first one's late report must not end it.
    world.ads->Script(std::nullopt);
    std::vector<bool> second;
    manager.ShowVideoAd(VideoAdsShowReason::LevelStart, [&](bool completed) { second.push_back(completed); });
    // This one call answers both held ads. The first ad's report is dropped and logged, since that
    // ad already ended by time-out; the second's ends the second ad with true.
    world.ads->AnswerHeld(ShowResult::Finished);
    ShopTestWorld::Pump();
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(second, std::vector<bool>{true}) << "only the second ad's own result ends it";
    EXPECT_EQ(log.CountContaining("Dropping the result of an earlier ad"), 1);
}

TEST_F(VideoAdsManagerTest, aThrowingCallbackIsLoggedAndTheManagerStaysUsable) {
    TestSupport::ExpectedErrorLog expectedErrors;
    world.ads->SetReady("rewardedVideo", true);
    auto& manager = VideoAdsManager::instance();
    // No result is scripted in this test, and the service then finishes the ad by itself, as the
    // true at the end shows.
    manager.ShowVideoAd(VideoAdsShowReason::GetPowerUp, [](bool) { throw std::runtime_error("reward broke"); });
    ShopTestWorld::Pump();
    EXPECT_TRUE(log.Has(LogLevel::Error, "VideoAdsManager: Video ad callback failed: reward broke"));
    // Would be refused as already showing if the exception had kept the manager from clearing its
    // state.
    manager.ShowVideoAd(VideoAdsShowReason::GetPowerUp, Record());
    ShopTestWorld::Pump();
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(VideoAdsManagerTest, theNextAdStartsWithTheNextProvider) {
    UseTwoProviders();
    world.ads->SetReady("rewardedVideo", true);
    auto& manager = VideoAdsManager::instance();
    ASSERT_EQ(manager.videoAdsProviders().size(), 2u);
    ASSERT_NE(lastTestProvider, nullptr);
    std::vector<int> usedIndexes;
    // The preferred index runs 0, 1, 0, 1. Index 0 is the engine provider, whose answer comes with
    // Pump; index 1 is the test provider, which has to be finished by hand first.
    for (int ad = 0; ad < 4; ++ad) {
        const int before = manager.preferredIndex();
        usedIndexes.push_back(before);
        manager.ShowVideoAd(VideoAdsShowReason::GetEnergy, Record());
        if (before == 1) lastTestProvider->Finish(true);
        ShopTestWorld::Pump();
        // With two providers 1 - before is the other index: 0 becomes 1 and 1 becomes 0.
        EXPECT_EQ(manager.preferredIndex(), 1 - before) << ad;
    }
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(lastTestProvider->shown, 2);
    // A provider without an ad is passed over.
    lastTestProvider->ready = false;
    // Four ads bring the index back to 0, so one more engine ad moves it on to the test provider,
    // which now has no ad to offer.
    if (manager.preferredIndex() == 0) {
        manager.ShowVideoAd(VideoAdsShowReason::GetEnergy, Record());
        ShopTestWorld::Pump();
    }
    ASSERT_EQ(manager.preferredIndex(), 1);
    const auto engineShows = world.ads->shown().size();
    manager.ShowVideoAd(VideoAdsShowReason::GetEnergy, Record());
    ShopTestWorld::Pump();
    EXPECT_EQ(lastTestProvider->shown, 2);
    // The preferred provider was the test one, yet the engine service showed the ad, so the
    // request moved on instead of being refused.
    EXPECT_EQ(world.ads->shown().size(), engineShows + 1);
}

TEST_F(VideoAdsManagerTest, oneProviderServesEveryAd) {
    world.ads->SetReady("rewardedVideo", true);
    auto& manager = VideoAdsManager::instance();
    for (int ad = 0; ad < 3; ++ad) {
        manager.ShowVideoAd(VideoAdsShowReason::GetEnergy, Record());
        ShopTestWorld::Pump();
        // Moving on from the only provider has to come back to index 0, not run past the end of
        // the list.
        EXPECT_EQ(manager.preferredIndex(), 0);
    }
    EXPECT_EQ(answers.size(), 3u);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model::VideoAds
