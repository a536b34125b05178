/*
 * Declares one pure virtual operation per kind of game event, with no state and no default
 * behaviour. The tracking manager implements the same interface as the trackers it owns, so a
 * report enters and leaves it through the same signature. Adding or changing an operation
 * therefore means touching the manager and each tracker together.
 */
#pragma once
// The vocabulary of reports every subsystem makes to the trackers. Every tracker implements
// all operations; one it does not use stays empty. Reasons, types and states arrive by their
// enumeration names (EnumUtil::Name), as the trackers forward them as text.
#include <string>

#include "Shared/Model/Store/IapProduct.h"

namespace Tavorin::Tessaro::Shared::Model::Trackings {

class ITracking {
public:
    // Virtual because the manager owns its trackers as unique_ptr<ITracking> and destroys them
    // through this type.
    virtual ~ITracking() = default;

    virtual void TrackInstall() = 0;
    virtual void TrackInit(int levelNumber, int coins, int diamonds) = 0;
    virtual void TrackUnlockLevel(int levelNumber) = 0;
    // Level starts, successes and failures identify the level by area and level name, while the
    // unlock, extra move and power-up reports carry a number.
    virtual void TrackLevelStart(const std::string& areaName, const std::string& levelName) = 0;
    virtual void TrackLevelSuccess(const std::string& areaName, const std::string& levelName) = 0;
    virtual void TrackLevelFail(const std::string& areaName, const std::string& levelName) = 0;
    virtual void TrackFreeChestOpened(int index, const std::string& materialName) = 0;
    virtual void TrackAcquiredChestOpened(int index, const std::string& materialName) = 0;
    virtual void TrackPayWithCoins(int amount, const std::string& payReason) = 0;
    virtual void TrackIncreaseCoins(int amount, const std::string& increaseReason) = 0;
    virtual void TrackPayWithDiamonds(int amount, const std::string& payReason) = 0;
    virtual void TrackExtraMove(int levelNumber) = 0;
    // The references are only good for the duration of the call. A tracker that sends its report
    // later has to copy the product, receipt and signature first.
    virtual void TrackPurchase(const Store::IapProduct& iapProduct, const std::string& reason,
                               const std::string& receipt, const std::string& signature) = 0;
    virtual void TrackTutorialFinished(const std::string& tutorialName) = 0;
    virtual void TrackTutorialStep(const std::string& tutorialName, int step) = 0;
    virtual void TrackSocialRequestSent(const std::string& reason, const std::string& type, int recipientsCount) = 0;
    virtual void TrackSocialRequestAccepted(const std::string& type) = 0;
    virtual void TrackPowerUpUsed(const std::string& type, int levelNumber) = 0;
    virtual void TrackShowVideoAd(const std::string& showReason, const std::string& provider) = 0;
    virtual void TrackWheelOfFortune(const std::string& eventName) = 0;
    virtual void TrackRatingRequest(const std::string& state) = 0;
    virtual void TrackLimitedOfferActivated(const std::string& name) = 0;
    virtual void TrackGiveUpInfo(const std::string& state) = 0;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Trackings
