#pragma once
// A diamonds pack sold through the platform store. Buying only starts the store purchase;
// the main view's purchase handler counts and delivers it when the store reports success.
#include <functional>
#include <string>
#include <vector>

#include "Main/Model/Shop/CurrencyShopItemBase.h"
#include "Shared/Model/Store/IapProduct.h"
#include "Shared/Model/Store/StoreShopItem.h"

namespace Tavorin::Tessaro::Main::Model::Shop {

class IapCurrencyShopItem : public CurrencyShopItemBase, public Shared::Model::Store::StoreShopItem {
public:
    // The names of the popups open at a purchase, which become its tracked reason. The popup
    // manager installs it; without one the reason is empty.
    using OpenPopupNames = std::function<std::vector<std::string>()>;
    static void SetOpenPopupNamesSource(OpenPopupNames source);

    explicit IapCurrencyShopItem(std::string name)
        : CurrencyShopItemBase(std::move(name), PayReason::ShopCurrencyPurchase) {}

    const std::string& shopItemName() const override { return name(); }
    const std::string& productType() const override { return productType_; }
    const std::string& productId() const override { return productId_; }
    const std::string& friendlyName() const { return friendlyName_; }
    const std::string& description() const { return description_; }
    float androidNetEurPrice() const override { return androidNetEurPrice_; }

    // The store's product for productId, or null before the store reported it.
    const Shared::Model::Store::IapProduct* product() const;
    std::string localizedFriendlyName() const;
    std::string localizedDescription() const;

    bool available() const override;
    // The store's title; throws std::logic_error without a product.
    std::string title() const override;
    std::string formattedPrice() const override;
    void Deliver() override;
    void InitializeFromConfig(const nlohmann::json& itemJson) override;

protected:
    IapCurrencyShopItem(std::string name, PayReason payReason) : CurrencyShopItemBase(std::move(name), payReason) {}
    bool PerformPurchase() override;

private:
    std::string productType_;
    std::string productId_;
    std::string friendlyName_;
    std::string description_;
    float androidNetEurPrice_ = 0.0f;
};

}  // namespace Tavorin::Tessaro::Main::Model::Shop
