#pragma once
// Shows video ads through the providers, one ad at a time, and tells the caller whether the ad
// was watched to its end. Every ShowVideoAd answers exactly once and never inside the call:
// a refusal (an ad already showing, none ready) answers false on the next frame; an ad whose
// provider does not report within the time-out ends as not watched, and its late report is
// ignored.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Shared/Model/DelayedWorker.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/SingletonBase.h"
#include "Shared/Model/TypeFactory.h"
#include "Shared/Model/VideoAds/IVideoAdsProvider.h"

namespace Tavorin::Tessaro::Shared::Model::VideoAds {

class VideoAdsManager final : public SingletonBase<VideoAdsManager> {
public:
    using FinishedCallback = std::function<void(bool completed)>;
    using ProviderFactory = TypeFactory<IVideoAdsProvider>;

    static const std::vector<std::string> VIDEO_ADS_PROVIDERS_TYPE_NAMES;
    // The names the next manager creates its providers from; VIDEO_ADS_PROVIDERS_TYPE_NAMES
    // unless a test names others.
    static std::vector<std::string>& providerTypeNames();
    static constexpr std::chrono::seconds DEFAULT_SHOW_TIMEOUT{120};
    static void SetShowTimeout(std::chrono::milliseconds timeout);

    ~VideoAdsManager() override;

    // Initializes every provider once.
    void Initialize();
    bool initialized() const { return initialized_; }
    bool videoAdShowing() const { return videoAdShowing_; }
    int preferredIndex() const { return preferredIndex_; }
    const std::vector<std::unique_ptr<IVideoAdsProvider>>& videoAdsProviders() const { return videoAdsProviders_; }
    IVideoAdsProvider* preferredVideoAdsProvider() const;

    bool IsVideoAdAvailable(VideoAdsShowReason showReason);
    void ShowVideoAd(VideoAdsShowReason showReason, FinishedCallback finishedCallback);
    // A provider's report of the end of its ad; a report from another provider than the one
    // showing, or when none shows, is ignored.
    void TriggerVideoAdFinished(IVideoAdsProvider& videoAdsProvider, bool completed);

private:
    friend class SingletonBase<VideoAdsManager>;
    VideoAdsManager();

    void AdvancePreferredIndex();
    void Finish(bool completed, const std::string& providerName);
    void AnswerLater(FinishedCallback callback);

    Log log_{"VideoAdsManager"};
    std::vector<std::unique_ptr<IVideoAdsProvider>> videoAdsProviders_;
    int preferredIndex_ = 0;
    bool initialized_ = false;
    bool videoAdShowing_ = false;
    FinishedCallback finishedCallback_;
    IVideoAdsProvider* showingProvider_ = nullptr;
    unsigned long long showNumber_ = 0;
    DelayedWorker::JobId timeoutJob_ = 0;
    std::shared_ptr<VideoAdsManager*> self_;
    DelayedWorker timeouts_;
};

}  // namespace Tavorin::Tessaro::Shared::Model::VideoAds
