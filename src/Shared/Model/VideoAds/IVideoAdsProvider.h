#pragma once
// One advertising service behind the video-ads manager. A provider reports the end of the ad it
// shows through VideoAdsManager::TriggerVideoAdFinished, on the main thread.
#include <string>

#include "Shared/Model/VideoAds/VideoAdsShowReason.h"

namespace Tavorin::Tessaro::Shared::Model::VideoAds {

class IVideoAdsProvider {
public:
    virtual ~IVideoAdsProvider() = default;
    virtual void Initialize() = 0;
    virtual bool IsVideoAdAvailable(VideoAdsShowReason showReason) = 0;
    virtual void ShowVideoAd(VideoAdsShowReason showReason) = 0;
};

}  // namespace Tavorin::Tessaro::Shared::Model::VideoAds
