/*
 * Replaces the four tracker services in tests: each struct implements one service interface and
 * does nothing but append to its own events list, so no call leaves the process. A test hands an
 * instance to the service's setter, lets the trackers report and compares the whole list. Order is
 * kept within a service but not between services, as the lists are separate. Parameters are
 * ordered JSON, so the order in which a tracker adds its keys is part of the text and pinned by
 * the tests.
 */
#pragma once
// Recording stand-ins for the services the trackers talk to: every call as one line of text,
// "<name> <value> <parameters as JSON>", so a test compares what went out in one look.
#include <string>
#include <vector>

#include "Game/Model/Trackings/AnalyticsService.h"
#include "Game/Model/Trackings/AppEventsService.h"
#include "Game/Model/Trackings/AttributionService.h"
#include "Game/Model/Trackings/EngineAnalyticsService.h"

namespace Tavorin::Tessaro::Game::Model::Trackings {

struct RecordingAppEvents final : AppEventsService {
    std::vector<std::string> events;
    void LogAppEvent(const std::string& name, double valueToSum, const nlohmann::ordered_json& parameters) override {
        // Going through JSON keeps a double recognisable and short: 1 is written as 1.0, where
        // std::to_string would give 1.000000.
        events.push_back(name + " " + nlohmann::json(valueToSum).dump() + " " + parameters.dump());
    }
    void LogPurchase(double amount, const std::string& currency, const nlohmann::ordered_json& parameters) override {
        events.push_back("purchase " + nlohmann::json(amount).dump() + " " + currency + " " + parameters.dump());
    }
};

struct RecordingAnalytics final : AnalyticsService {
    std::vector<std::string> events;
    void LogEvent(const std::string& name, const nlohmann::ordered_json& parameters) override {
        events.push_back(name + " " + parameters.dump());
    }
};

struct RecordingAttribution final : AttributionService {
    std::vector<std::string> events;
    void SetAppId(const std::string& appId) override { events.push_back("appId " + appId); }
    // The level is written as its enum number, so reordering the enum changes the expected text.
    void SetLogLevel(LogLevel level) override { events.push_back("logLevel " + std::to_string(static_cast<int>(level))); }
    void Initialize() override { events.push_back("initialize"); }
    void SetConsentGranted(bool granted) override { events.push_back(granted ? "consent granted" : "consent not granted"); }
    void SendPurchase(const Purchase& p) override {
        // A purchase has no JSON part: price, currency, name, receipt and signature follow each
        // other, parted by spaces.
        events.push_back("purchase " + nlohmann::json(p.price).dump() + " " + p.currency + " " + p.name + " " + p.receiptData + " " +
                         p.receiptSignature);
    }
};

struct RecordingEngineAnalytics final : EngineAnalyticsService {
    std::vector<std::string> events;
    void CustomEvent(const std::string& name, const nlohmann::ordered_json& parameters) override {
        events.push_back(name + " " + parameters.dump());
    }
};

}  // namespace Tavorin::Tessaro::Game::Model::Trackings
