/*
 * Reads an item's currency and amounts from its catalogue entry and its pack number from its name.
 */
#include "Main/Model/Shop/CurrencyShopItemBase.h"

#include <regex>

#include "Main/Model/Shop/ShopItemJson.h"
#include "Shared/Model/StringUtil.h"

namespace Tavorin::Tessaro::Main::Model::Shop {

int CurrencyShopItemBase::packIndex() const { return PackIndexOf(name()); }

int CurrencyShopItemBase::PackIndexOf(const std::string& name) {
    // A prefix without digits, the number, at most one more word character ("Pack0b").
    static const std::regex pattern(R"(^[^\d]+(\d+)\w?$)");
    std::smatch match;
    if (!std::regex_match(name, match, pattern)) throw std::invalid_argument("Invalid name: " + name);
    try {
        return std::stoi(match[1].str());
    } catch (const std::out_of_range&) {
        // Digits beyond the range of int still match the pattern, so stoi's own exception becomes
        // the one thrown for other bad names.
        throw std::invalid_argument("Invalid name: " + name);
    }
}

void CurrencyShopItemBase::InitializeFromConfig(const nlohmann::json& itemJson) {
    ShopItem::InitializeFromConfig(itemJson);
    const std::string currencyName = Shared::Model::StringUtil::UpperCaseFirst(ShopItemJson::RequireText(itemJson, "currency"));
    // "coins" becomes "CoinsCurrency". The pointer is null until this has run, so currency() must
    // not be used before.
    currency_ = &Shared::Model::Currencies::Currency::FindOrInitializeByTypeName(currencyName + "Currency");
    // A virtual call, so a subclass can keep the configured amount apart from what it gives.
    SetAmount(ShopItemJson::RequireInt(itemJson, "amount", ShopItemJson::AMOUNT_RANGE));
    freeAmount_ = ShopItemJson::OptionalInt(itemJson, "freeAmount", 0, ShopItemJson::AMOUNT_RANGE);
}

}  // namespace Tavorin::Tessaro::Main::Model::Shop
