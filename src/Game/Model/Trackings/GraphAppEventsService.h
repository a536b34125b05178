#pragma once
// App events through the Graph API's app-events edge: one POST /<version>/<app id>/activities
// per event (CUSTOM_APP_EVENTS, the event in custom_events as JSON, the install's anonymous
// id, application_tracking_enabled from the player's consent). The app token goes in the
// Authorization header only, marked secret. Answers are not waited for: tracking is
// fire-and-forget.
#include <string>

#include "Game/Model/Trackings/AppEventsService.h"

namespace Tavorin::Tessaro::Game::Model::Trackings {

class GraphAppEventsService final : public AppEventsService {
public:
    static constexpr const char* DEFAULT_GRAPH_URL = "https://graph.facebook.com";
    static constexpr const char* DEFAULT_GRAPH_VERSION = "v17.0";
    static constexpr const char* PURCHASE_EVENT = "fb_mobile_purchase";

    GraphAppEventsService(std::string appId, std::string clientToken, std::string graphUrl, std::string graphVersion);

    void LogAppEvent(const std::string& name, double valueToSum, const nlohmann::ordered_json& parameters) override;
    void LogPurchase(double amount, const std::string& currency, const nlohmann::ordered_json& parameters) override;

private:
    void Post(nlohmann::ordered_json event);

    std::string appId_;
    std::string clientToken_;
    std::string graphUrl_;
    std::string graphVersion_;
};

}  // namespace Tavorin::Tessaro::Game::Model::Trackings
