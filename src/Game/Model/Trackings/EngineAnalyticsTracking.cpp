/*
 * Turns tracker reports into custom events for the current engine analytics service. Each override
 * packs its arguments into a JSON object and passes its own name to Send, which cuts off the
 * prefix and forwards the rest as the event name. The service is looked up on every send, so a
 * replaced one takes effect with the next report.
 */
#include "Game/Model/Trackings/EngineAnalyticsTracking.h"

#include <stdexcept>

#include "Game/Model/Trackings/EngineAnalyticsService.h"
#include "Shared/Model/Trackings/Tracking.h"

namespace Tavorin::Tessaro::Game::Model::Trackings {

using Json = nlohmann::ordered_json;
using Shared::Model::Trackings::Tracking;

void EngineAnalyticsTracking::Send(std::string_view methodName, const Json& parameters) {
    constexpr std::string_view PREFIX = "Track";
    // The test is case-sensitive, so "trackExtraMove" throws before anything is sent.
    // "TrackExtraMove" loses its first 5 characters and goes out as ExtraMove.
    if (!methodName.starts_with(PREFIX)) throw std::invalid_argument("Invalid method name: " + std::string(methodName));
    EngineAnalyticsService::Current().CustomEvent(std::string(methodName.substr(PREFIX.size())), parameters);
}

void EngineAnalyticsTracking::TrackAcquiredChestOpened(int index, const std::string& materialName) {
    Send("TrackAcquiredChestOpened", {{"index", index}, {"materialName", materialName}});
}

void EngineAnalyticsTracking::TrackFreeChestOpened(int index, const std::string& materialName) {
    Send("TrackFreeChestOpened", {{"index", index}, {"materialName", materialName}});
}

// The name is a plain string, so renaming the method does not change the event; changing the
// string does. The JSON library turns a list of pairs that start with a string into an object, so
// level 7 gives {"levelNumber": 7}.
void EngineAnalyticsTracking::TrackExtraMove(int levelNumber) { Send("TrackExtraMove", {{"levelNumber", levelNumber}}); }

void EngineAnalyticsTracking::TrackUnlockLevel(int levelNumber) { Send("TrackUnlockLevel", {{"levelNumber", levelNumber}}); }

void EngineAnalyticsTracking::TrackLevelStart(const std::string& areaName, const std::string& levelName) {
    Send("TrackLevelStart", {{"area", areaName}, {"level", levelName}});
}

void EngineAnalyticsTracking::TrackLevelSuccess(const std::string& areaName, const std::string& levelName) {
    Send("TrackLevelSuccess", {{"area", areaName}, {"level", levelName}});
}

void EngineAnalyticsTracking::TrackLevelFail(const std::string& areaName, const std::string& levelName) {
    Send("TrackLevelFail", {{"area", areaName}, {"level", levelName}});
}

void EngineAnalyticsTracking::TrackPayWithCoins(int amount, const std::string& payReason) {
    Send("TrackPayWithCoins", {{"amount", amount}, {"payReason", payReason}});
}

void EngineAnalyticsTracking::TrackPayWithDiamonds(int amount, const std::string& payReason) {
    // The arguments do not say where the diamonds were spent, so area and level come from the
    // level started last.
    const Tracking& tracking = Tracking::instance();
    Send("TrackPayWithDiamonds", {{"amount", amount},
                                  {"payReason", payReason},
                                  {"area", tracking.lastStartedAreaName()},
                                  {"level", tracking.lastStartedLevelName()}});
}

void EngineAnalyticsTracking::TrackTutorialFinished(const std::string& tutorialName) {
    Send("TrackTutorialFinished", {{"tutorialName", tutorialName}});
}

void EngineAnalyticsTracking::TrackTutorialStep(const std::string& tutorialName, int step) {
    Send("TrackTutorialStep", {{"tutorialName", tutorialName}, {"step", step}});
}

void EngineAnalyticsTracking::TrackShowVideoAd(const std::string& showReason, const std::string& provider) {
    Send("TrackShowVideoAd", {{"showReason", showReason}, {"provider", provider}});
}

}  // namespace Tavorin::Tessaro::Game::Model::Trackings
