/*
 * Forwards two game reports, diamonds spent and levels unlocked, as events to the current
 * analytics service, which is asked for on each call so that no reference to it is held between
 * events.
 */
#include "Game/Model/Trackings/FirebaseTracking.h"

#include "Engine/Services/Services.h"
#include "Game/Model/Trackings/AnalyticsService.h"

namespace Tavorin::Tessaro::Game::Model::Trackings {

// The reason goes out as the item name and the currency name is fixed, so the amount must be in
// diamonds.
void FirebaseTracking::TrackPayWithDiamonds(int amount, const std::string& payReason) {
    Engine::Services::Log().Info("FirebaseTracking: LogPayWithDiamonds");
    AnalyticsService::Current().LogEvent(AnalyticsService::EVENT_SPEND_VIRTUAL_CURRENCY,
                                         {{AnalyticsService::PARAMETER_ITEM_NAME, payReason},
                                          {AnalyticsService::PARAMETER_VALUE, amount},
                                          {AnalyticsService::PARAMETER_VIRTUAL_CURRENCY_NAME, "diamonds"}});
}

void FirebaseTracking::TrackUnlockLevel(int levelNumber) {
    Engine::Services::Log().Info("FirebaseTracking: LogUnlockLevel");
    AnalyticsService::Current().LogEvent(AnalyticsService::EVENT_LEVEL_UP, {{AnalyticsService::PARAMETER_LEVEL, levelNumber}});
}

}  // namespace Tavorin::Tessaro::Game::Model::Trackings
