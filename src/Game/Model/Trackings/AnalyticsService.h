#pragma once
// The cloud backend's analytics as the trackers use them: an event with named parameters.
// This base does nothing; MeasurementProtocolAnalytics sends them.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace Tavorin::Tessaro::Game::Model::Trackings {

class AnalyticsService {
public:
    // The backend's standard names.
    static constexpr const char* EVENT_SPEND_VIRTUAL_CURRENCY = "spend_virtual_currency";
    static constexpr const char* EVENT_LEVEL_UP = "level_up";
    static constexpr const char* PARAMETER_ITEM_NAME = "item_name";
    static constexpr const char* PARAMETER_VALUE = "value";
    static constexpr const char* PARAMETER_VIRTUAL_CURRENCY_NAME = "virtual_currency_name";
    static constexpr const char* PARAMETER_LEVEL = "level";

    virtual ~AnalyticsService() = default;
    virtual void LogEvent(const std::string& name, const nlohmann::ordered_json& parameters);

    // The measurement protocol once the "firebase" settings give app id and API secret, else this one.
    static std::shared_ptr<AnalyticsService> FromSettings();
    static AnalyticsService& Current();
    static void Set(std::shared_ptr<AnalyticsService> service);
};

}  // namespace Tavorin::Tessaro::Game::Model::Trackings
