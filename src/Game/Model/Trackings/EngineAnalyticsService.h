#pragma once
// The engine maker's analytics: a custom event with a name and parameters. Our engine has no
// analytics service, so this stays a seam whose base does nothing.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace Tavorin::Tessaro::Game::Model::Trackings {

class EngineAnalyticsService {
public:
    virtual ~EngineAnalyticsService() = default;
    virtual void CustomEvent(const std::string& name, const nlohmann::ordered_json& parameters);

    static std::shared_ptr<EngineAnalyticsService> FromSettings();
    static EngineAnalyticsService& Current();
    static void Set(std::shared_ptr<EngineAnalyticsService> service);
};

}  // namespace Tavorin::Tessaro::Game::Model::Trackings
