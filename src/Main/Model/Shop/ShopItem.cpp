/*
 * Runs a purchase in fixed steps and keeps its record. Purchase asks available(), then
 * PerformPurchase takes the diamonds, calls Deliver and counts the purchase; subclasses replace
 * single steps through the virtual methods. The lookups read the catalogue table, whose items take
 * price and contents from their entries through InitializeFromConfig, while Save and Load keep the
 * purchase count and time.
 */
#include "Main/Model/Shop/ShopItem.h"

#include <algorithm>

#include "Engine/Services/Services.h"
#include "Main/Model/Shop/IapCurrencyShopItem.h"
#include "Main/Model/Shop/ShopConfig.h"
#include "Main/Model/Shop/ShopItemJson.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/Localizations/L10n.h"

namespace Tavorin::Tessaro::Main::Model::Shop {

using Shared::Model::Currencies::Currency;
using Shared::Model::Localizations::L10n;

// The base is initialised before name_, so it still reads the full name; the move comes after it.
ShopItem::ShopItem(std::string name, PayReason payReason)
    : ModelBase(name), name_(std::move(name)), payReason_(payReason) {}

ShopItem* ShopItem::FindByName(const std::string& name) {
    const auto& byName = ShopConfig::table().Get().byName;
    const auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

const std::vector<ShopItem*>& ShopItem::FindAll() { return ShopConfig::table().Get().order; }

void ShopItem::LoadConfig() { ShopConfig::table().Get(); }

int ShopItem::FindIapCount() {
    int count = 0;
    // Adds up purchases, not items: one pack bought twice and another once give 3.
    for (const auto* item : FindAll<IapCurrencyShopItem>()) count += item->purchasedCount();
    return count;
}

int ShopItem::FindMaxPurchasedIapAmount() {
    // The largest single pack, not a sum: 500 bought three times and 1200 once give 1200. Without
    // a purchase it stays 0.
    int amount = 0;
    for (const auto* item : FindAll<IapCurrencyShopItem>())
        if (item->purchasedCount() > 0) amount = std::max(amount, item->amount());
    return amount;
}

std::string ShopItem::formattedPrice() const {
    return diamondsPrice_ == 0 ? L10n::GetString("Free") : std::to_string(diamondsPrice_);
}

bool ShopItem::Purchase() {
    if (!available()) {
        log().Warning("Not available, nothing bought: " + name_);
        return false;
    }
    return PerformPurchase();
}

bool ShopItem::PerformPurchase() {
    // A price of 0 skips the payment. Paying comes first, so a refused payment delivers and counts
    // nothing.
    if (diamondsPrice_ != 0 && !Currency::diamonds().Pay(diamondsPrice_, payReason_)) {
        log().Debug("Not enough diamonds");
        return false;
    }
    Deliver();
    PurchaseFinished();
    return true;
}

// An additional item gives its contents here without payment, availability test or count;
// PurchaseFinished is called for the bought item alone.
void ShopItem::Deliver() {
    // The catalogue refused unknown names and cycles at load, so this walk ends.
    for (const auto& itemName : additionalItems_) FindByName(itemName)->Deliver();
    for (const auto& powerUp : powerUps_) powerUp.Deliver();
}

void ShopItem::PurchaseFinished() {
    // A limit of 0 means no limit. At a limit of 1 a second call changes neither the count nor the
    // time, and saves nothing.
    if (maxPurchaseCount_ != 0 && purchasedCount_ >= maxPurchaseCount_) return;
    ++purchasedCount_;
    lastPurchasedAt_ = Engine::Services::Clock().UtcNow();
    Save();
}

void ShopItem::InitializeFromConfig(const nlohmann::json& itemJson) {
    diamondsPrice_ = ShopItemJson::RequireInt(itemJson, "diamondsPrice", ShopItemJson::PRICE_RANGE);
    // Cleared so that a second read replaces the list instead of adding to it.
    additionalItems_.clear();
    for (const auto& element : ShopItemJson::OptionalArray(itemJson, "additionalItems")) {
        additionalItems_.push_back(ShopItemJson::ToText(itemJson, "additionalItems", element));
    }
    powerUps_.clear();
    for (const auto& element : ShopItemJson::OptionalArray(itemJson, "powerUps")) {
        if (!element.is_object()) throw std::runtime_error("a power-up of " + ShopItemJson::Where(itemJson) + " must be an object");
        ShopItemPowerUp powerUp;
        const std::string type = ShopItemJson::RequireText(element, "type");
        if (!Shared::Model::EnumUtil::TryParse(type, powerUp.type)) {
            throw std::runtime_error(ShopItemJson::Where(itemJson) + " names an unknown power-up type: " + type);
        }
        // Named by its item, which a power-up has no name of its own to stand for.
        powerUp.amount = ShopItemJson::ToInt(itemJson, "amount", ShopItemJson::Require(element, "amount"),
                                             ShopItemJson::POWER_UP_AMOUNT_RANGE);
        powerUps_.push_back(powerUp);
    }
}

void ShopItem::Save() {
    SetPrefInt(PURCHASED_COUNT_PREF, purchasedCount_);
    SetPrefDateTime(LAST_PURCHASED_AT_PREF, lastPurchasedAt_);
    ModelBase::Save();
}

void ShopItem::Load() {
    purchasedCount_ = GetPrefInt(PURCHASED_COUNT_PREF, 0);
    lastPurchasedAt_ = GetPrefDateTime(LAST_PURCHASED_AT_PREF, Engine::DateTimeMin());
}

}  // namespace Tavorin::Tessaro::Main::Model::Shop
