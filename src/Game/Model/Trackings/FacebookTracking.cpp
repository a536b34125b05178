/*
 * Maps tracker reports to the social network's app events. Most reports go through the local Event
 * helper with a name, a value to sum and parameters; purchases use LogPurchase, which takes an
 * amount and a currency instead. Reports about spending also add the last started area and level
 * from the shared Tracking instance, since their arguments do not carry them.
 */
#include "Game/Model/Trackings/FacebookTracking.h"

#include "Engine/Services/Services.h"
#include "Game/Model/Trackings/AppEventsService.h"
#include "Shared/Model/Trackings/Tracking.h"

namespace Tavorin::Tessaro::Game::Model::Trackings {

using Json = nlohmann::ordered_json;
using Shared::Model::Trackings::Tracking;

namespace {
// The service is fetched for each event, so a later Set is picked up. The value is what the
// network adds up over events: 1 makes the sum a plain count.
void Event(const std::string& name, double value, const Json& parameters) { AppEventsService::Current().LogAppEvent(name, value, parameters); }
void LogLine(const char* line) { Engine::Services::Log().Info(line); }
}  // namespace

void FacebookTracking::TrackInit(int levelNumber, int coins, int diamonds) {
    Event("init", 1, {{"fb_level", levelNumber}, {"coins", coins}, {"diamonds", diamonds}});
}

// The amount is the event's value, so two payments of 10 and 25 diamonds sum to 35. Here fb_level
// holds a level name, while the reports that are given a level number send that number.
void FacebookTracking::TrackPayWithDiamonds(int amount, const std::string& payReason) {
    LogLine("FacebookTracking: LogPayWithDiamonds");
    const Tracking& tracking = Tracking::instance();
    Event("pay_with_diamonds", amount,
          {{"fb_level", tracking.lastStartedLevelName()},
           {"Area", tracking.lastStartedAreaName()},
           {"fb_content_type", "inGamePurchase"},
           {"fb_content_id", payReason}});
}

void FacebookTracking::TrackPowerUpUsed(const std::string& type, int levelNumber) {
    LogLine("FacebookTracking: TrackPowerUpUsed");
    Event("powerup_used", 1, {{"fb_level", levelNumber}, {"fb_content_type", type}});
}

// The three unnamed strings are part of the common tracker signature and are not sent on.
void FacebookTracking::TrackPurchase(const Shared::Model::Store::IapProduct& iapProduct, const std::string&,
                                     const std::string&, const std::string&) {
    LogLine("FacebookTracking: LogPurchase");
    const Tracking& tracking = Tracking::instance();
    // The currency goes in twice, as the argument that belongs to the amount and as the
    // fb_currency parameter. One report stands for one product, hence the item count of 1.
    AppEventsService::Current().LogPurchase(static_cast<float>(iapProduct.price), iapProduct.currencyCode,
                                            {{"fb_level", tracking.lastStartedLevelName()},
                                             {"Area", tracking.lastStartedAreaName()},
                                             {"fb_num_items", 1},
                                             {"fb_content_type", "iapPurchase"},
                                             {"fb_content_id", iapProduct.id},
                                             {"fb_currency", iapProduct.currencyCode}});
}

void FacebookTracking::TrackSocialRequestAccepted(const std::string& type) {
    LogLine("FacebookTracking: TrackSocialRequestAccepted");
    Event("social_request_accepted", 1, {{"fb_content_type", type}});
}

// One request to 3 friends has the value 3, so the sum counts recipients and not requests.
void FacebookTracking::TrackSocialRequestSent(const std::string& reason, const std::string& type, int recipientsCount) {
    LogLine("FacebookTracking: TrackSocialRequestSent");
    Event("social_request_sent", recipientsCount, {{"fb_content_type", type}, {"fb_content_id", reason}});
}

void FacebookTracking::TrackUnlockLevel(int levelNumber) {
    LogLine("FacebookTracking: LogUnlockLevel");
    // This is one of the network's predefined event names, so it must stay exactly as written.
    Event("fb_mobile_level_achieved", 1, {{"fb_level", levelNumber}});
}

void FacebookTracking::TrackShowVideoAd(const std::string& showReason, const std::string& provider) {
    Event("show_video_ad", 1, {{"reason", showReason}, {"provider", provider}});
}

void FacebookTracking::TrackWheelOfFortune(const std::string& eventName) { Event("wheel_of_fortune", 1, {{"event", eventName}}); }

void FacebookTracking::TrackRatingRequest(const std::string& state) { Event("rating_request", 1, {{"state", state}}); }

void FacebookTracking::TrackLimitedOfferActivated(const std::string& name) { Event("limited_offer_activated", 1, {{"name", name}}); }

void FacebookTracking::TrackGiveUpInfo(const std::string& state) { Event("give_up_info", 1, {{"state", state}}); }

}  // namespace Tavorin::Tessaro::Game::Model::Trackings
