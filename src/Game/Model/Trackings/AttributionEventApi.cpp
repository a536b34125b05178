/*
 * Builds a purchase event as JSON and posts it, tagged with the anonymous install id. An event
 * held back by a missing initialization, app id or consent is dropped, not queued for later.
 */
#include "Game/Model/Trackings/AttributionEventApi.h"

#include <nlohmann/json.hpp>

#include "Engine/Services/OnlineServices.h"
#include "Game/Model/Trackings/AnonymousInstallId.h"

namespace Tavorin::Tessaro::Game::Model::Trackings {

void AttributionEventApi::SendPurchase(const Purchase& purchase) {
    // Registration comes before the early return, so the receipt counts as secret even when
    // nothing is sent.
    auto& secrets = Engine::Services::Secrets();
    secrets.Register(purchase.receiptData);
    secrets.Register(purchase.receiptSignature);
    if (!initialized_ || appId_.empty() || !consentGranted_) return;
    // The device id is "KA" plus the 32 hex digits of the install id, 34 characters in all.
    const nlohmann::ordered_json body = {
        {"action", "event"},
        {"kochava_app_id", appId_},
        {"kochava_device_id", "KA" + AnonymousInstallId::Get()},
        {"data",
         {{"event_name", "Purchase"},
          {"event_data",
           {{"price", purchase.price},
            {"currency", purchase.currency},
            {"name", purchase.name},
            {"receipt", {{"purchaseData", purchase.receiptData}, {"dataSignature", purchase.receiptSignature}}}}}}},
    };
    Engine::HttpRequest request;
    request.method = "POST";
    request.url = url_;
    request.Header("Content-Type", "application/json");
    request.body = body.dump();
    Engine::Services::Http().Send(std::move(request), nullptr);
}

}  // namespace Tavorin::Tessaro::Game::Model::Trackings
