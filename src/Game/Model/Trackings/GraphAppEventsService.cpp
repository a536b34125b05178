/*
 * Builds JSON app events and posts each as a form to the app's activities address. LogAppEvent and
 * LogPurchase merge the caller's parameters into the event, then Post adds the time, the consent
 * and the install id and sends it. No state is kept between events.
 */
#include "Game/Model/Trackings/GraphAppEventsService.h"

#include "Engine/Services/OnlineServices.h"
#include "Engine/Services/Services.h"
#include "Game/Model/Trackings/AnonymousInstallId.h"
#include "Shared/Model/Consent.h"

namespace Tavorin::Tessaro::Game::Model::Trackings {

GraphAppEventsService::GraphAppEventsService(std::string appId, std::string clientToken, std::string graphUrl,
                                             std::string graphVersion)
    : appId_(std::move(appId)),
      clientToken_(std::move(clientToken)),
      graphUrl_(std::move(graphUrl)),
      graphVersion_(std::move(graphVersion)) {
    // Uses the member, as the parameter of nearly the same name has been moved from by now.
    Engine::Services::Secrets().Register(clientToken_);
}

void GraphAppEventsService::LogAppEvent(const std::string& name, double valueToSum, const nlohmann::ordered_json& parameters) {
    nlohmann::ordered_json event = {{"_eventName", name}, {"_valueToSum", valueToSum}};
    // Parameters are written last, so one named like a field above replaces it.
    for (const auto& [key, value] : parameters.items()) event[key] = value;
    Post(std::move(event));
}

void GraphAppEventsService::LogPurchase(double amount, const std::string& currency, const nlohmann::ordered_json& parameters) {
    nlohmann::ordered_json event = {{"_eventName", PURCHASE_EVENT}, {"_valueToSum", amount}, {"fb_currency", currency}};
    for (const auto& [key, value] : parameters.items()) event[key] = value;
    Post(std::move(event));
}

void GraphAppEventsService::Post(nlohmann::ordered_json event) {
    // Set after the parameters are merged, so none of them can replace the time.
    event["_logTime"] = Engine::Services::Clock().UtcNow().time_since_epoch() / std::chrono::seconds(1);
    // Read for each event, so a changed consent counts from the next one.
    const bool trackingEnabled = Shared::Model::Consent::instance().privacyPolicyAccepted();
    Engine::HttpRequest request;
    request.method = "POST";
    request.url = graphUrl_ + "/" + graphVersion_ + "/" + Engine::PercentEncode(appId_) + "/activities";
    request.Header("Authorization", "OAuth " + appId_ + "|" + clientToken_, true);
    request.Header("Content-Type", "application/x-www-form-urlencoded");
    request.body = "event=CUSTOM_APP_EVENTS&anon_id=XZ" + AnonymousInstallId::Get() +
                   "&application_tracking_enabled=" + (trackingEnabled ? "1" : "0") +
                   "&advertiser_tracking_enabled=0&custom_events=" +
                   Engine::PercentEncode(nlohmann::ordered_json::array({event}).dump());
    Engine::Services::Http().Send(std::move(request), nullptr);
}

}  // namespace Tavorin::Tessaro::Game::Model::Trackings
