#pragma once
// The engine maker's analytics: one custom event per report, named after the operation
// without its leading "Track".
#include <string_view>

#include <nlohmann/json.hpp>

#include "Game/Model/Trackings/TrackingBase.h"

namespace Tavorin::Tessaro::Game::Model::Trackings {

class EngineAnalyticsTracking final : public TrackingBase {
public:
    // Sends `parameters` as the event of `methodName` ("TrackLevelStart" sends LevelStart);
    // throws std::invalid_argument("Invalid method name: <name>") for a name without "Track".
    static void Send(std::string_view methodName, const nlohmann::ordered_json& parameters);

    void TrackAcquiredChestOpened(int index, const std::string& materialName) override;
    void TrackFreeChestOpened(int index, const std::string& materialName) override;
    void TrackExtraMove(int levelNumber) override;
    void TrackUnlockLevel(int levelNumber) override;
    void TrackLevelStart(const std::string& areaName, const std::string& levelName) override;
    void TrackLevelSuccess(const std::string& areaName, const std::string& levelName) override;
    void TrackLevelFail(const std::string& areaName, const std::string& levelName) override;
    void TrackPayWithCoins(int amount, const std::string& payReason) override;
    void TrackPayWithDiamonds(int amount, const std::string& payReason) override;
    void TrackTutorialFinished(const std::string& tutorialName) override;
    void TrackTutorialStep(const std::string& tutorialName, int step) override;
    void TrackShowVideoAd(const std::string& showReason, const std::string& provider) override;
};

}  // namespace Tavorin::Tessaro::Game::Model::Trackings
