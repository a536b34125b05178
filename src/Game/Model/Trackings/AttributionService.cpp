/*
 * Supplies the silent base of the attribution service, the choice between it and the event API,
 * and access to the current service through a shared slot.
 */
#include "Game/Model/Trackings/AttributionService.h"

#include "Engine/Services/OnlineServices.h"
#include "Game/Model/Trackings/AttributionEventApi.h"
#include "Game/Model/Trackings/TrackerServiceSlot.h"

namespace Tavorin::Tessaro::Game::Model::Trackings {

void AttributionService::SetAppId(const std::string&) {}
void AttributionService::SetLogLevel(LogLevel) {}
void AttributionService::Initialize() {}
void AttributionService::SetConsentGranted(bool) {}
void AttributionService::SendPurchase(const Purchase&) {}

std::shared_ptr<AttributionService> AttributionService::FromSettings() {
    const auto& settings = Engine::Services::Online();
    // The app id only decides which class is made and is not passed on. The caller must still give
    // it through SetAppId, then call Initialize and grant consent, before a purchase is sent.
    if (settings.String("kochava", "appId").empty()) return std::make_shared<AttributionService>();
    const std::string url = settings.String("kochava", "url");
    return std::make_shared<AttributionEventApi>(url.empty() ? AttributionEventApi::DEFAULT_URL : url);
}

AttributionService& AttributionService::Current() { return TrackerServiceSlot<AttributionService>::Get(); }
void AttributionService::Set(std::shared_ptr<AttributionService> service) {
    TrackerServiceSlot<AttributionService>::Set(std::move(service));
}

}  // namespace Tavorin::Tessaro::Game::Model::Trackings
