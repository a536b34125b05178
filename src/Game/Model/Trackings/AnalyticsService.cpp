/*
 * Chooses between the sending analytics service and the silent base, and gives access to the
 * current one through a shared slot. FromSettings only returns its choice; it does not put it in
 * the slot itself.
 */
#include "Game/Model/Trackings/AnalyticsService.h"

#include "Engine/Services/OnlineServices.h"
#include "Game/Model/Trackings/MeasurementProtocolAnalytics.h"
#include "Game/Model/Trackings/TrackerServiceSlot.h"

namespace Tavorin::Tessaro::Game::Model::Trackings {

void AnalyticsService::LogEvent(const std::string&, const nlohmann::ordered_json&) {}

std::shared_ptr<AnalyticsService> AnalyticsService::FromSettings() {
    const auto& settings = Engine::Services::Online();
    const std::string appId = settings.String("firebase", "appId");
    const std::string apiSecret = settings.String("firebase", "apiSecret");
    // Both values are needed: an app id without a secret still gives the service that drops its
    // events.
    if (appId.empty() || apiSecret.empty()) return std::make_shared<AnalyticsService>();
    // The address is optional and does not affect the choice of service.
    const std::string url = settings.String("firebase", "collectUrl");
    return std::make_shared<MeasurementProtocolAnalytics>(appId, apiSecret,
                                                          url.empty() ? MeasurementProtocolAnalytics::DEFAULT_COLLECT_URL : url);
}

AnalyticsService& AnalyticsService::Current() { return TrackerServiceSlot<AnalyticsService>::Get(); }
void AnalyticsService::Set(std::shared_ptr<AnalyticsService> service) { TrackerServiceSlot<AnalyticsService>::Set(std::move(service)); }

}  // namespace Tavorin::Tessaro::Game::Model::Trackings
