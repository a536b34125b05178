#pragma once
// The social network's app events as the trackers use them. This base does nothing: the
// game runs and tests pass without the network; GraphAppEventsService sends them.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace Tavorin::Tessaro::Game::Model::Trackings {

class AppEventsService {
public:
    virtual ~AppEventsService() = default;
    virtual void LogAppEvent(const std::string& name, double valueToSum, const nlohmann::ordered_json& parameters);
    virtual void LogPurchase(double amount, const std::string& currency, const nlohmann::ordered_json& parameters);

    // The Graph service once the "facebook" settings give app id and client token, else this one.
    static std::shared_ptr<AppEventsService> FromSettings();
    static AppEventsService& Current();
    static void Set(std::shared_ptr<AppEventsService> service);
};

}  // namespace Tavorin::Tessaro::Game::Model::Trackings
