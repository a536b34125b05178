/*
 * Connects catalogue items with the platform store's products. The two meet through productId_:
 * product() looks it up, and title, price and availability follow from what the store knows.
 * PerformPurchase only starts the store's purchase, while Deliver, called separately, gives the
 * diamonds. InitializeFromConfig must have run first, as it sets the id and the currency.
 */
#include "Main/Model/Shop/IapCurrencyShopItem.h"

#include <stdexcept>

#include "Main/Model/Shop/ShopItemJson.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/Model/Store/IapStore.h"

namespace Tavorin::Tessaro::Main::Model::Shop {
namespace {
using Shared::Model::Currencies::Currency;
using Shared::Model::Store::IapStore;

IapCurrencyShopItem::OpenPopupNames& openPopupNames() {
    // A function-local static exists from its first use, so the source can be installed even
    // during another file's static initialisation.
    static IapCurrencyShopItem::OpenPopupNames source;
    return source;
}
}  // namespace

void IapCurrencyShopItem::SetOpenPopupNamesSource(OpenPopupNames source) { openPopupNames() = std::move(source); }

const Shared::Model::Store::IapProduct* IapCurrencyShopItem::product() const {
    return IapStore::instance().GetProductWithId(productId_);
}

std::string IapCurrencyShopItem::localizedFriendlyName() const {
    return Shared::Model::Localizations::L10n::GetDynamicString("ShopItem|" + friendlyName_);
}

std::string IapCurrencyShopItem::localizedDescription() const {
    return Shared::Model::Localizations::L10n::GetDynamicString("ShopItem|" + description_);
}

bool IapCurrencyShopItem::available() const { return product() != nullptr && IapStore::instance().initialized(); }

std::string IapCurrencyShopItem::title() const {
    const auto* storeProduct = product();
    // Unlike formattedPrice, which falls back to "N/A", a title needs the product, so ask
    // available() first.
    if (!storeProduct) throw std::logic_error("No store product for " + productId_);
    return storeProduct->title;
}

std::string IapCurrencyShopItem::formattedPrice() const {
    const auto* storeProduct = product();
    return storeProduct ? storeProduct->formattedPrice : "N/A";
}

bool IapCurrencyShopItem::PerformPurchase() {
    std::string reason;
    if (const auto& source = openPopupNames()) {
        // Open popups A and B give the reason "A,B".
        for (const auto& popupName : source()) reason += (reason.empty() ? "" : ",") + popupName;
    }
    IapStore::instance().Purchase(productId_, reason);
    // True means that the purchase was started; nothing has been delivered or counted here.
    return true;
}

void IapCurrencyShopItem::Deliver() {
    // Checked before the base class delivers, so that a refused item gives out none of its
    // additional items or power-ups.
    if (&currency() != &Currency::diamonds()) {
        throw std::logic_error("Unsupported purchased currency: " + currency().name());
    }
    CurrencyShopItemBase::Deliver();
    // An empty piggy bank gives nothing rather than failing a paid delivery.
    if (amount() > 0) Currency::diamonds().Increase(amount(), Currency::IncreaseReason::Shop);
}

void IapCurrencyShopItem::InitializeFromConfig(const nlohmann::json& itemJson) {
    CurrencyShopItemBase::InitializeFromConfig(itemJson);
    productId_ = ShopItemJson::RequireText(itemJson, "productId");
    friendlyName_ = ShopItemJson::RequireText(itemJson, "friendlyName");
    description_ = ShopItemJson::RequireText(itemJson, "description");
    androidNetEurPrice_ = ShopItemJson::RequireFloat(itemJson, "androidNetEurPrice");
    productType_ = ShopItemJson::OptionalText(itemJson, "productType");
    // With a limit of 1, PurchaseFinished counts the first purchase and ignores later ones.
    if (productType_ == "nonConsumable") SetMaxPurchaseCount(1);
}

}  // namespace Tavorin::Tessaro::Main::Model::Shop

namespace Tavorin::Tessaro::Shared::Model::Store {

std::vector<const StoreShopItem*> StoreShopItem::FindAll() {
    const auto items = Main::Model::Shop::ShopItem::FindAll<Main::Model::Shop::IapCurrencyShopItem>();
    return {items.begin(), items.end()};
}

}  // namespace Tavorin::Tessaro::Shared::Model::Store
