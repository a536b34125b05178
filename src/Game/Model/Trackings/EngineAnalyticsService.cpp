/*
 * Accepts custom events and drops them, with the current service held in a shared slot.
 */
#include "Game/Model/Trackings/EngineAnalyticsService.h"

#include "Game/Model/Trackings/TrackerServiceSlot.h"

namespace Tavorin::Tessaro::Game::Model::Trackings {

void EngineAnalyticsService::CustomEvent(const std::string&, const nlohmann::ordered_json&) {}

// No settings are read here, unlike in the other services; a sending subclass would have to be
// chosen at this point.
std::shared_ptr<EngineAnalyticsService> EngineAnalyticsService::FromSettings() { return std::make_shared<EngineAnalyticsService>(); }

EngineAnalyticsService& EngineAnalyticsService::Current() { return TrackerServiceSlot<EngineAnalyticsService>::Get(); }
void EngineAnalyticsService::Set(std::shared_ptr<EngineAnalyticsService> service) {
    TrackerServiceSlot<EngineAnalyticsService>::Set(std::move(service));
}

}  // namespace Tavorin::Tessaro::Game::Model::Trackings
