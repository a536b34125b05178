/*
 * Sets up the attribution service at construction, keeps its consent flag in step with the consent
 * record and forwards purchases to it.
 */
#include "Game/Model/Trackings/KochavaTracking.h"

#include "Engine/Services/OnlineServices.h"
#include "Game/Model/Trackings/AttributionService.h"
#include "Shared/Model/Consent.h"

namespace Tavorin::Tessaro::Game::Model::Trackings {

using Shared::Model::Consent;

KochavaTracking::KochavaTracking() {
    auto& service = AttributionService::Current();
    service.SetAppId(Engine::Services::Online().String("kochava", "appId"));
    service.SetLogLevel(AttributionService::LogLevel::Info);
    service.Initialize();
    Consent& consent = Consent::instance();
    // Passes on the stored consent at once, since the subscription below reports later saves only.
    service.SetConsentGranted(consent.privacyPolicyAccepted());
    // Captures nothing and looks up both objects when called, so it does not depend on this
    // tracker's lifetime.
    consentSaved_ = consent.OnSaved().Subscribe(
        [] { AttributionService::Current().SetConsentGranted(Consent::instance().privacyPolicyAccepted()); });
}

void KochavaTracking::TrackPurchase(const Shared::Model::Store::IapProduct& iapProduct, const std::string&,
                                    const std::string& receipt, const std::string& signature) {
    // The values are matched by position, so their order matters.
    AttributionService::Current().SendPurchase({iapProduct.price, iapProduct.currencyCode, iapProduct.shopItemName, receipt, signature});
}

}  // namespace Tavorin::Tessaro::Game::Model::Trackings
