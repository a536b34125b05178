/*
 * Runs one video ad at a time over a list of providers created by class name. A show request picks
 * the first ready provider from the preferred index onwards, remembers it with the caller's
 * callback and starts a time-out. Either the provider's report or the time-out then ends the ad
 * through Finish, which clears the state, moves the index on and calls back. Refused requests are
 * answered through the dispatcher without touching the ad that is showing.
 */
#include "Shared/Model/VideoAds/VideoAdsManager.h"

#include <exception>

#include "Engine/Core/TypeName.h"
#include "Engine/Services/Services.h"
#include "Shared/Model/Trackings/Tracking.h"

namespace Tavorin::Tessaro::Shared::Model::VideoAds {
namespace {
// Read at each show, so a new value applies from the next ad on and leaves a running time-out as
// it was.
std::chrono::milliseconds& showTimeout() {
    static std::chrono::milliseconds timeout = VideoAdsManager::DEFAULT_SHOW_TIMEOUT;
    return timeout;
}

std::string NameOf(const IVideoAdsProvider& provider) { return Engine::FullTypeName(typeid(provider)); }
}  // namespace

const std::vector<std::string> VideoAdsManager::VIDEO_ADS_PROVIDERS_TYPE_NAMES = {
    "Tavorin::Tessaro::Game::Model::VideoAds::EngineVideoAdsProvider"};

std::vector<std::string>& VideoAdsManager::providerTypeNames() {
    static std::vector<std::string> names = VIDEO_ADS_PROVIDERS_TYPE_NAMES;
    return names;
}

void VideoAdsManager::SetShowTimeout(std::chrono::milliseconds timeout) { showTimeout() = timeout; }

VideoAdsManager::VideoAdsManager() : self_(std::make_shared<VideoAdsManager*>(this)) {
    for (const auto& typeName : providerTypeNames()) {
        auto provider = ProviderFactory::Create(typeName);
        if (!provider) {
            // An unregistered name is skipped, so the list can be shorter than the names, or
            // empty.
            log_.Warning("Video ads provider not found: " + typeName);
            continue;
        }
        log_.Debug("Added video ads provider " + NameOf(*provider));
        videoAdsProviders_.push_back(std::move(provider));
    }
    // The rotation starts at a random provider and moves on by one after each finished ad.
    preferredIndex_ = Engine::Services::SharedRandom().Range(0, static_cast<int>(videoAdsProviders_.size()));
}

// Clearing the shared pointer tells a time-out check that is already posted that the manager is
// gone.
VideoAdsManager::~VideoAdsManager() {
    *self_ = nullptr;
    timeouts_.CancelAll();
}

void VideoAdsManager::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    for (const auto& provider : videoAdsProviders_) provider->Initialize();
}

IVideoAdsProvider* VideoAdsManager::preferredVideoAdsProvider() const {
    return videoAdsProviders_.empty() ? nullptr : videoAdsProviders_[static_cast<std::size_t>(preferredIndex_)].get();
}

bool VideoAdsManager::IsVideoAdAvailable(VideoAdsShowReason showReason) {
    for (const auto& provider : videoAdsProviders_)
        if (provider->IsVideoAdAvailable(showReason)) return true;
    return false;
}

// The posted job captures the callback but not the manager, so it does not depend on the manager's
// lifetime. An empty callback posts nothing.
void VideoAdsManager::AnswerLater(FinishedCallback callback) {
    if (!callback) return;
    Engine::Services::Dispatcher().Post([callback = std::move(callback)] {
        try {
            callback(false);
        } catch (const std::exception& e) {
            Log("VideoAdsManager").Error(std::string("Video ad callback failed: ") + e.what());
        }
    });
}

void VideoAdsManager::ShowVideoAd(VideoAdsShowReason showReason, FinishedCallback finishedCallback) {
    if (videoAdShowing_) {
        log_.Error("Video Ad already showing");
        AnswerLater(std::move(finishedCallback));
        return;
    }
    if (!IsVideoAdAvailable(showReason)) {
        log_.Warning("No video ad available!");
        AnswerLater(std::move(finishedCallback));
        return;
    }
    // The showing state is complete before the provider is called, because its report is checked
    // against this state.
    videoAdShowing_ = true;
    finishedCallback_ = std::move(finishedCallback);
    // At least one provider is ready at this point, and one round of turns is enough to reach it.
    // With three providers, index 2 preferred and only 1 ready, the index goes 2, 0, 1.
    for (std::size_t turn = 0; turn < videoAdsProviders_.size() && !preferredVideoAdsProvider()->IsVideoAdAvailable(showReason);
         ++turn) {
        AdvancePreferredIndex();
    }
    IVideoAdsProvider& provider = *preferredVideoAdsProvider();
    showingProvider_ = &provider;
    const auto number = ++showNumber_;
    // The delayed job only posts the real check. By the time that runs, the manager may be gone,
    // the ad finished or another ad showing. The number tells ads apart: a check for show 1 does
    // nothing while show 2 is on.
    timeoutJob_ = timeouts_.Schedule(showTimeout(), [self = std::weak_ptr<VideoAdsManager*>(self_), number] {
        Engine::Services::Dispatcher().Post([self, number] {
            const auto alive = self.lock();
            if (!alive || !*alive) return;
            VideoAdsManager& manager = **alive;
            if (!manager.videoAdShowing_ || manager.showNumber_ != number) return;
            manager.log_.Error("Video Ad got no result in time: " + NameOf(*manager.showingProvider_));
            manager.Finish(false, NameOf(*manager.showingProvider_));
        });
    });
    log_.Debug("Showing video ad via " + NameOf(provider));
    Trackings::Tracking::instance().TrackShowVideoAd(EnumUtil::Name(showReason), Engine::ShortTypeName(typeid(provider)));
    provider.ShowVideoAd(showReason);
}

void VideoAdsManager::TriggerVideoAdFinished(IVideoAdsProvider& videoAdsProvider, bool completed) {
    if (!videoAdShowing_ || showingProvider_ != &videoAdsProvider) {
        log_.Warning("Ignoring a video ad result while none of " + NameOf(videoAdsProvider) + " shows");
        return;
    }
    // Cancelled before Finish, since the callback may start another ad and overwrite timeoutJob_.
    timeouts_.Cancel(timeoutJob_);
    Finish(completed, NameOf(videoAdsProvider));
}

void VideoAdsManager::Finish(bool completed, const std::string& providerName) {
    // The callback is moved out and the state cleared before it runs, so it may ask for the next
    // ad at once. An exception from it is logged and goes no further.
    auto callback = std::move(finishedCallback_);
    finishedCallback_ = nullptr;
    videoAdShowing_ = false;
    showingProvider_ = nullptr;
    log_.Debug(std::string("Video Ad finished (") + (completed ? "True" : "False") + "): " + providerName);
    AdvancePreferredIndex();
    if (!callback) return;
    try {
        callback(completed);
    } catch (const std::exception& e) {
        log_.Error(std::string("Video ad callback failed: ") + e.what());
    }
}

void VideoAdsManager::AdvancePreferredIndex() {
    // Without providers the modulo below would divide by zero. With three, index 2 wraps to 0.
    if (videoAdsProviders_.empty()) return;
    preferredIndex_ = (preferredIndex_ + 1) % static_cast<int>(videoAdsProviders_.size());
}

}  // namespace Tavorin::Tessaro::Shared::Model::VideoAds
