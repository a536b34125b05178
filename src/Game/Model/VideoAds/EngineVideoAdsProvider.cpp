/*
 * Carries ad requests to an advertising service and brings the results back to the video-ads
 * manager. A provider takes the service from a shared slot when it is built, so filling the slot
 * anew leaves existing providers on their old one. A show gets a number, its answer is posted
 * through the dispatcher, and HandleShowResult passes it on only if no later show has begun.
 */
#include "Game/Model/VideoAds/EngineVideoAdsProvider.h"

#include <stdexcept>

#include "Engine/Core/TypeName.h"
#include "Engine/Services/OnlineServices.h"
#include "Engine/Services/Services.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/VideoAds/VideoAdsManager.h"

namespace Tavorin::Tessaro::Game::Model::VideoAds {
namespace {
using Shared::Model::Log;
using Shared::Model::VideoAds::VideoAdsManager;

std::shared_ptr<IAdvertisingService>& serviceSlot() {
    // Built on first use, so the slot is filled whatever the order in which other files' statics
    // are set up.
    static std::shared_ptr<IAdvertisingService> service = std::make_shared<NoAdvertisingService>();
    return service;
}

const Log& log() { return Log::Of<EngineVideoAdsProvider>(); }
}  // namespace

std::shared_ptr<IAdvertisingService> EngineVideoAdsProvider::SetAdvertisingService(
    std::shared_ptr<IAdvertisingService> service) {
    // The move empties the slot, so the next line must refill it. Null installs the do-nothing
    // service, which lets providers call service_ without a null check.
    auto previous = std::move(serviceSlot());
    serviceSlot() = service ? std::move(service) : std::make_shared<NoAdvertisingService>();
    return previous;
}

std::shared_ptr<IAdvertisingService> EngineVideoAdsProvider::advertisingService() { return serviceSlot(); }

std::string EngineVideoAdsProvider::IOS_GAME_ID() { return Engine::Services::Online().String(SETTINGS_SECTION, IOS_GAME_ID_KEY); }

std::string EngineVideoAdsProvider::ANDROID_GAME_ID() {
    return Engine::Services::Online().String(SETTINGS_SECTION, ANDROID_GAME_ID_KEY);
}

std::string EngineVideoAdsProvider::PlacementOf(VideoAdsShowReason showReason) {
    switch (showReason) {
        case VideoAdsShowReason::LevelStart:
            return INTERSTITIAL_VIDEO_PLACEMENT;
        case VideoAdsShowReason::WheelOfFortune:
        case VideoAdsShowReason::GetEnergy:
        case VideoAdsShowReason::GetPowerUp:
            return REWARDED_VIDEO_PLACEMENT;
    }
    // Reached for a reason that no case lists; IsVideoAdAvailable and ShowVideoAd let the
    // exception through to their callers.
    throw std::invalid_argument("No placement for  " + Shared::Model::EnumUtil::Name(showReason));
}

// self_ is a shared cell holding this pointer. Callbacks keep only a weak reference to it, so it
// expires with the provider.
EngineVideoAdsProvider::EngineVideoAdsProvider()
    : service_(advertisingService()), self_(std::make_shared<EngineVideoAdsProvider*>(this)) {}

void EngineVideoAdsProvider::Initialize() {
    // Providers can share one service, so a later provider neither initializes it twice nor sends
    // the consent again.
    if (!service_->isSupported() || service_->isInitialized()) return;
    // Platforms other than "iOS" get the Android identifier.
    const bool apple = Engine::Services::App().Platform() == "iOS";
    service_->Initialize(apple ? IOS_GAME_ID() : ANDROID_GAME_ID(), Engine::Services::App().IsDebugBuild());
    service_->SetMetaData("gdpr", "consent", "true");
    log().Debug("Advertising service " + service_->Name() + " initialized");
}

bool EngineVideoAdsProvider::IsVideoAdAvailable(VideoAdsShowReason showReason) {
    return service_->IsReady(PlacementOf(showReason));
}

void EngineVideoAdsProvider::ShowVideoAd(VideoAdsShowReason showReason) {
    // Counted before Show, because a service may answer inside that call; the callback keeps its
    // own copy of the number.
    const auto number = ++showNumber_;
    service_->Show(PlacementOf(showReason),
                   [self = std::weak_ptr<EngineVideoAdsProvider*>(self_), number](IAdvertisingService::ShowResult result) {
                       // The service may answer on its own thread; the models live on the main one.
                       Engine::Services::Dispatcher().Post([self, number, result] {
                           // The lock is taken inside the posted job, so the provider's life is
                           // checked when the result is used, not when the service answered.
                           const auto alive = self.lock();
                           if (alive && *alive) (*alive)->HandleShowResult(number, result);
                       });
                   });
}

void EngineVideoAdsProvider::HandleShowResult(unsigned long long showNumber, IAdvertisingService::ShowResult result) {
    // If show 2 starts before show 1 has answered, showNumber_ is 2 and the answer numbered 1
    // stops here.
    if (showNumber != showNumber_) {
        log().Warning("Dropping the result of an earlier ad");
        return;
    }
    bool completed = false;
    switch (result) {
        case IAdvertisingService::ShowResult::Failed:
            log().Error("The ad failed to be shown.");
            break;
        case IAdvertisingService::ShowResult::Skipped:
            log().Debug("The ad was skipped before reaching the end.");
            break;
        case IAdvertisingService::ShowResult::Finished:
            log().Debug("The ad was successfully shown.");
            completed = true;
            break;
        default:
            log().Warning("Unknown show result: " + std::to_string(static_cast<int>(result)));
            break;
    }
    // Failed, skipped and unknown results are reported too, with completed false; only Finished
    // passes true.
    VideoAdsManager::instance().TriggerVideoAdFinished(*this, completed);
}

void RegisterVideoAdsProviders() {
    const auto name = Engine::FullTypeName<EngineVideoAdsProvider>();
    if (!VideoAdsManager::ProviderFactory::Has(name)) {
        VideoAdsManager::ProviderFactory::Register(name, [] { return std::make_unique<EngineVideoAdsProvider>(); });
    }
}

}  // namespace Tavorin::Tessaro::Game::Model::VideoAds
