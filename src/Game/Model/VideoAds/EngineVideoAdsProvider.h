#pragma once
// The video-ads provider over the engine maker's advertising service: rewarded videos on the
// placement "rewardedVideo", the level-start interstitial on "interstitialVideo". The game
// identifiers are online settings ("ads": "androidGameId", "iosGameId").
#include <memory>
#include <string>

#include "Game/Model/VideoAds/IAdvertisingService.h"
#include "Shared/Model/VideoAds/IVideoAdsProvider.h"

namespace Tavorin::Tessaro::Game::Model::VideoAds {

class EngineVideoAdsProvider final : public Shared::Model::VideoAds::IVideoAdsProvider {
public:
    using VideoAdsShowReason = Shared::Model::VideoAds::VideoAdsShowReason;

    static constexpr const char* REWARDED_VIDEO_PLACEMENT = "rewardedVideo";
    static constexpr const char* INTERSTITIAL_VIDEO_PLACEMENT = "interstitialVideo";
    static constexpr const char* SETTINGS_SECTION = "ads";
    static constexpr const char* IOS_GAME_ID_KEY = "iosGameId";
    static constexpr const char* ANDROID_GAME_ID_KEY = "androidGameId";

    // The service providers created from now on use; returns the one it replaces.
    static std::shared_ptr<IAdvertisingService> SetAdvertisingService(std::shared_ptr<IAdvertisingService> service);
    static std::shared_ptr<IAdvertisingService> advertisingService();
    static std::string IOS_GAME_ID();
    static std::string ANDROID_GAME_ID();
    // Throws "No placement for  <reason>" for a reason without one.
    static std::string PlacementOf(VideoAdsShowReason showReason);

    EngineVideoAdsProvider();

    void Initialize() override;
    bool IsVideoAdAvailable(VideoAdsShowReason showReason) override;
    void ShowVideoAd(VideoAdsShowReason showReason) override;
    // The result of the ad on screen; a result of an earlier show is dropped.
    void HandleShowResult(unsigned long long showNumber, IAdvertisingService::ShowResult result);

private:
    std::shared_ptr<IAdvertisingService> service_;
    unsigned long long showNumber_ = 0;
    std::shared_ptr<EngineVideoAdsProvider*> self_;
};

// Registers the providers the video-ads manager creates by name.
void RegisterVideoAdsProviders();

}  // namespace Tavorin::Tessaro::Game::Model::VideoAds
