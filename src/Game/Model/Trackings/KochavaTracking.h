#pragma once
// The attribution service: set up at creation with the app id of the "kochava" settings,
// and told the player's consent as the consent record has it, again whenever it is saved
// (never granted before the player accepted). Purchases go with their store receipt.
#include "Engine/Core/Event.h"
#include "Game/Model/Trackings/TrackingBase.h"

namespace Tavorin::Tessaro::Game::Model::Trackings {

class KochavaTracking final : public TrackingBase {
public:
    KochavaTracking();

    void TrackPurchase(const Shared::Model::Store::IapProduct& iapProduct, const std::string& reason,
                       const std::string& receipt, const std::string& signature) override;

private:
    Engine::Subscription consentSaved_;
};

}  // namespace Tavorin::Tessaro::Game::Model::Trackings
