/*
 * Supplies do-nothing defaults for the tracking interface, so a report that a tracker does not
 * override is dropped without a log entry or an error.
 */
#pragma once
// Every operation of the tracking vocabulary as an empty body, so each tracker overrides
// only the reports it sends somewhere.
#include "Shared/Model/Trackings/ITracking.h"

namespace Tavorin::Tessaro::Game::Model::Trackings {

// A pure operation added to the interface but not here leaves a derived tracker that lacks it
// abstract, and creating one with make_unique then fails to compile.
class TrackingBase : public Shared::Model::Trackings::ITracking {
public:
    // An overriding tracker must repeat the parameter list exactly, const references included.
    // Marking its version override as well lets the compiler reject a mismatch, which would
    // otherwise only hide the base method and leave the empty body to answer calls through the
    // interface.
    void TrackInstall() override {}
    void TrackInit(int, int, int) override {}
    void TrackUnlockLevel(int) override {}
    void TrackLevelStart(const std::string&, const std::string&) override {}
    void TrackLevelSuccess(const std::string&, const std::string&) override {}
    void TrackLevelFail(const std::string&, const std::string&) override {}
    void TrackFreeChestOpened(int, const std::string&) override {}
    void TrackAcquiredChestOpened(int, const std::string&) override {}
    void TrackPayWithCoins(int, const std::string&) override {}
    void TrackIncreaseCoins(int, const std::string&) override {}
    void TrackPayWithDiamonds(int, const std::string&) override {}
    void TrackExtraMove(int) override {}
    void TrackPurchase(const Shared::Model::Store::IapProduct&, const std::string&, const std::string&,
                       const std::string&) override {}
    void TrackTutorialFinished(const std::string&) override {}
    void TrackTutorialStep(const std::string&, int) override {}
    void TrackSocialRequestSent(const std::string&, const std::string&, int) override {}
    void TrackSocialRequestAccepted(const std::string&) override {}
    void TrackPowerUpUsed(const std::string&, int) override {}
    void TrackShowVideoAd(const std::string&, const std::string&) override {}
    void TrackWheelOfFortune(const std::string&) override {}
    void TrackRatingRequest(const std::string&) override {}
    void TrackLimitedOfferActivated(const std::string&) override {}
    void TrackGiveUpInfo(const std::string&) override {}
};

}  // namespace Tavorin::Tessaro::Game::Model::Trackings
