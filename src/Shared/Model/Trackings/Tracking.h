#pragma once
// The tracking manager: every report of the game goes here, is logged once and handed to each
// tracker in turn. One tracker's failure never reaches the caller or the other trackers.
// It also remembers the last started level (stored) and the player's cloud user id.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Shared/Model/ModelBase.h"
#include "Shared/Model/RecordCache.h"
#include "Shared/Model/Trackings/ITracking.h"

namespace Tavorin::Tessaro::Shared::Model::Trackings {

class Tracking final : public ModelBase, public ITracking {
public:
    static constexpr const char* LAST_STARTED_AREA_NAME_PREF = "lastStartedAreaName";
    static constexpr const char* LAST_STARTED_LEVEL_NAME_PREF = "lastStartedLevelName";
    // Full class names of the trackers, in fan-out order; a missing class is skipped.
    static const std::vector<std::string> trackingTypeNames;

    static Tracking& instance() { return RecordInstance<Tracking>::Get(); }

    // Creates the trackers once. A device whose sandbox is reported broken gets none.
    void Initialize();
    bool initialized() const { return initialized_; }
    const std::vector<std::unique_ptr<ITracking>>& trackings() const { return trackings_; }

    const std::optional<std::string>& userId() const { return userId_; }
    void SetUserId(std::optional<std::string> userId) { userId_ = std::move(userId); }
    const std::string& lastStartedAreaName() const { return lastStartedAreaName_; }
    const std::string& lastStartedLevelName() const { return lastStartedLevelName_; }

    void Save() override;
    void Load() override;

    // How the platform reports a broken application sandbox; nothing is broken by default.
    static void SetBrokenDeviceCheck(std::function<bool()> isBroken);

    void TrackInstall() override;
    void TrackInit(int levelNumber, int coins, int diamonds) override;
    void TrackUnlockLevel(int levelNumber) override;
    void TrackLevelStart(const std::string& areaName, const std::string& levelName) override;
    void TrackLevelSuccess(const std::string& areaName, const std::string& levelName) override;
    void TrackLevelFail(const std::string& areaName, const std::string& levelName) override;
    void TrackFreeChestOpened(int index, const std::string& materialName) override;
    void TrackAcquiredChestOpened(int index, const std::string& materialName) override;
    void TrackPayWithCoins(int amount, const std::string& payReason) override;
    void TrackIncreaseCoins(int amount, const std::string& increaseReason) override;
    void TrackPayWithDiamonds(int amount, const std::string& payReason) override;
    void TrackExtraMove(int levelNumber) override;
    void TrackPurchase(const Store::IapProduct& iapProduct, const std::string& reason, const std::string& receipt,
                       const std::string& signature) override;
    void TrackTutorialFinished(const std::string& tutorialName) override;
    void TrackTutorialStep(const std::string& tutorialName, int step) override;
    void TrackSocialRequestSent(const std::string& reason, const std::string& type, int recipientsCount) override;
    void TrackSocialRequestAccepted(const std::string& type) override;
    void TrackPowerUpUsed(const std::string& type, int levelNumber) override;
    void TrackShowVideoAd(const std::string& showReason, const std::string& provider) override;
    void TrackWheelOfFortune(const std::string& eventName) override;
    void TrackRatingRequest(const std::string& state) override;
    void TrackLimitedOfferActivated(const std::string& name) override;
    void TrackGiveUpInfo(const std::string& state) override;

private:
    friend class RecordInstance<Tracking>;
    Tracking() : ModelBase(std::nullopt) {}

    // Logs "Tracking <operation>: <arguments>" and calls `call` on each tracker, isolating
    // each tracker's exceptions.
    void Dispatch(std::string_view operation, const std::vector<std::string>& arguments,
                  const std::function<void(ITracking&)>& call);

    std::vector<std::unique_ptr<ITracking>> trackings_;
    bool initialized_ = false;
    std::optional<std::string> userId_;
    std::string lastStartedAreaName_;
    std::string lastStartedLevelName_;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Trackings
