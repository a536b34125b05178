#pragma once
// What the main scene does with the store's purchase results: a purchase is delivered, then
// counted, and the popups that belong to it close; a failure closes the loading popup and
// reports the reason, once, however many failures come while the report is up.
#include <string>
#include <string_view>
#include <vector>

#include "Shared/Model/Store/IapProduct.h"
#include "Shared/Model/Store/PurchaseFailureReason.h"

namespace Tavorin::Tessaro::Main::View {

class MainPurchaseResults {
public:
    // The popups a finished purchase closes, in this order.
    static const std::vector<std::string_view>& PurchasePopups();

    // Throws for a product the store never reported or one no shop item sells: the purchase
    // stays pending in the store, which offers it again at the next start. The popups of the
    // purchase close either way.
    void OnPurchase(const ::Tavorin::Tessaro::Shared::Model::Store::IapProduct* iapProduct, const std::string& reason);
    void OnPurchaseFailed(const ::Tavorin::Tessaro::Shared::Model::Store::IapProduct* iapProduct,
                          ::Tavorin::Tessaro::Shared::Model::Store::PurchaseFailureReason purchaseFailureReason);
};

}  // namespace Tavorin::Tessaro::Main::View
