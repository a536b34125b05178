/*
 * Chooses between the Graph service and the silent base from the "facebook" settings, and reaches
 * the current service through a shared slot. FromSettings hands its choice back without storing
 * it, so it is Set that replaces the current one.
 */
#include "Game/Model/Trackings/AppEventsService.h"

#include "Engine/Services/OnlineServices.h"
#include "Game/Model/Trackings/GraphAppEventsService.h"
#include "Game/Model/Trackings/TrackerServiceSlot.h"

namespace Tavorin::Tessaro::Game::Model::Trackings {

void AppEventsService::LogAppEvent(const std::string&, double, const nlohmann::ordered_json&) {}
void AppEventsService::LogPurchase(double, const std::string&, const nlohmann::ordered_json&) {}

std::shared_ptr<AppEventsService> AppEventsService::FromSettings() {
    const auto& settings = Engine::Services::Online();
    const std::string appId = settings.String("facebook", "appId");
    const std::string clientToken = settings.String("facebook", "clientToken");
    // One missing value is enough to fall back to the base, whose log calls do nothing.
    if (appId.empty() || clientToken.empty()) return std::make_shared<AppEventsService>();
    // Address and version fall back separately: a set graphUrl with an empty graphVersion keeps
    // that address and takes the default version.
    std::string url = settings.String("facebook", "graphUrl");
    std::string version = settings.String("facebook", "graphVersion");
    return std::make_shared<GraphAppEventsService>(appId, clientToken,
                                                   url.empty() ? GraphAppEventsService::DEFAULT_GRAPH_URL : url,
                                                   version.empty() ? GraphAppEventsService::DEFAULT_GRAPH_VERSION : version);
}

AppEventsService& AppEventsService::Current() { return TrackerServiceSlot<AppEventsService>::Get(); }
void AppEventsService::Set(std::shared_ptr<AppEventsService> service) { TrackerServiceSlot<AppEventsService>::Set(std::move(service)); }

}  // namespace Tavorin::Tessaro::Game::Model::Trackings
