/*
 * Sells the current card of BoosterCardOfTheDay for coins in place of the diamonds that ShopItem
 * takes, then delivers and counts the purchase.
 */
#include "Main/Model/Shop/BoosterShopItem.h"

#include "Main/Model/Shop/BoosterCardOfTheDay.h"
#include "Shared/Model/Currencies/CoinsCurrency.h"
#include "Shared/Model/Localizations/L10n.h"

namespace Tavorin::Tessaro::Main::Model::Shop {

using Shared::Model::Currencies::Currency;

bool BoosterShopItem::available() const { return BoosterCardOfTheDay::instance().available(); }

std::string BoosterShopItem::title() const { return Shared::Model::Localizations::L10n::GetString("Booster of the Day"); }

bool BoosterShopItem::PerformPurchase() {
    // The price must be read before delivery, which raises the count behind it: with 3 cards taken
    // this one costs 40 coins, the next 50.
    if (!Currency::coins().Pay(BoosterCardOfTheDay::instance().coinsPrice(), payReason())) {
        log().Debug("Not enough coins");
        return false;
    }
    Deliver();
    PurchaseFinished();
    return true;
}

void BoosterShopItem::Deliver() {
    ShopItem::Deliver();
    BoosterCardOfTheDay::instance().DeliverCard();
}

}  // namespace Tavorin::Tessaro::Main::Model::Shop
