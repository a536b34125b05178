/*
 * Posts each analytics event as JSON in a request of its own, with the app id and secret in the
 * query.
 */
#include "Game/Model/Trackings/MeasurementProtocolAnalytics.h"

#include "Engine/Services/OnlineServices.h"
#include "Game/Model/Trackings/AnonymousInstallId.h"

namespace Tavorin::Tessaro::Game::Model::Trackings {

MeasurementProtocolAnalytics::MeasurementProtocolAnalytics(std::string appId, std::string apiSecret, std::string collectUrl)
    : appId_(std::move(appId)), apiSecret_(std::move(apiSecret)), collectUrl_(std::move(collectUrl)) {
    // Registers the member because the parameter has been moved from, and does so before a request
    // can carry the secret.
    Engine::Services::Secrets().Register(apiSecret_);
}

void MeasurementProtocolAnalytics::LogEvent(const std::string& name, const nlohmann::ordered_json& parameters) {
    Engine::HttpRequest request;
    request.method = "POST";
    request.url = collectUrl_;
    request.Query("firebase_app_id", appId_).Query("api_secret", apiSecret_, true);
    request.Header("Content-Type", "application/json");
    const nlohmann::ordered_json body = {
        {"app_instance_id", AnonymousInstallId::Get()},
        {"events", nlohmann::ordered_json::array({{{"name", name}, {"params", parameters}}})},
    };
    request.body = body.dump();
    // Without a callback, a failed event is neither noticed nor repeated here.
    Engine::Services::Http().Send(std::move(request), nullptr);
}

}  // namespace Tavorin::Tessaro::Game::Model::Trackings
