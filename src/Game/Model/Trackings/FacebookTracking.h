#pragma once
// The social network's app events: levels, diamonds, power-ups, purchases, requests, ads,
// wheel spins, ratings, offers and give-ups, with the last started level and area where the
// event carries them.
#include "Game/Model/Trackings/TrackingBase.h"

namespace Tavorin::Tessaro::Game::Model::Trackings {

class FacebookTracking final : public TrackingBase {
public:
    void TrackInit(int levelNumber, int coins, int diamonds) override;
    void TrackPayWithDiamonds(int amount, const std::string& payReason) override;
    void TrackPowerUpUsed(const std::string& type, int levelNumber) override;
    void TrackPurchase(const Shared::Model::Store::IapProduct& iapProduct, const std::string& reason,
                       const std::string& receipt, const std::string& signature) override;
    void TrackSocialRequestAccepted(const std::string& type) override;
    void TrackSocialRequestSent(const std::string& reason, const std::string& type, int recipientsCount) override;
    void TrackUnlockLevel(int levelNumber) override;
    void TrackShowVideoAd(const std::string& showReason, const std::string& provider) override;
    void TrackWheelOfFortune(const std::string& eventName) override;
    void TrackRatingRequest(const std::string& state) override;
    void TrackLimitedOfferActivated(const std::string& name) override;
    void TrackGiveUpInfo(const std::string& state) override;
};

}  // namespace Tavorin::Tessaro::Game::Model::Trackings
