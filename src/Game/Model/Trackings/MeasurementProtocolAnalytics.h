#pragma once
// Analytics events through the backend's measurement protocol: POST <collect url>
// ?firebase_app_id=...&api_secret=... with the install's anonymous id and the event as JSON.
// The API secret sits in the address, so it is marked secret: no log line, error text or
// remote log message shows it.
#include <string>

#include "Game/Model/Trackings/AnalyticsService.h"

namespace Tavorin::Tessaro::Game::Model::Trackings {

class MeasurementProtocolAnalytics final : public AnalyticsService {
public:
    static constexpr const char* DEFAULT_COLLECT_URL = "https://www.google-analytics.com/mp/collect";

    MeasurementProtocolAnalytics(std::string appId, std::string apiSecret, std::string collectUrl);
    void LogEvent(const std::string& name, const nlohmann::ordered_json& parameters) override;

private:
    std::string appId_;
    std::string apiSecret_;
    std::string collectUrl_;
};

}  // namespace Tavorin::Tessaro::Game::Model::Trackings
