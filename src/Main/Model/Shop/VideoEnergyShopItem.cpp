/*
 * Offers energy for a watched video instead of diamonds. The inherited Purchase() reaches
 * PerformPurchase() once the item is available; that starts the ad, counts the purchase and
 * returns, and the ad's callback calls Deliver() later if the video was completed. Title and
 * delivery both take their amount from energyGain(), so they follow the player's current level.
 */
#include "Main/Model/Shop/VideoEnergyShopItem.h"

#include "Map/Model/MapModel.h"
#include "Shared/Model/Currencies/EnergyCurrency.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/Model/VideoAds/VideoAdsManager.h"

namespace Tavorin::Tessaro::Main::Model::Shop {

using Shared::Model::Currencies::Currency;
using Shared::Model::Localizations::L10n;
using Shared::Model::VideoAds::VideoAdsManager;
using Shared::Model::VideoAds::VideoAdsShowReason;

VideoEnergyShopItem::VideoEnergyShopItem(std::string name)
    : ShopItem(std::move(name), PayReason::ShopCurrencyPurchase) {
    VideoAdsManager::instance().Initialize();
}

int VideoEnergyShopItem::energyGain() const {
    return Currency::energy().GetCostForPlayingLevel(Map::Model::MapModel::instance().currentLevelNumberCapped(), true);
}

bool VideoEnergyShopItem::available() const {
    const auto& energy = Currency::energy();
    // Full energy or running infinite energy makes the offer pointless, so either one withdraws it
    // even when an ad is ready.
    return energy.value() < energy.maxValue() && !energy.hasInfiniteEnergy() &&
           VideoAdsManager::instance().IsVideoAdAvailable(VideoAdsShowReason::GetEnergy);
}

std::string VideoEnergyShopItem::title() const { return L10n::GetString("Watch Video for {0} FREE Energy", energyGain()); }

std::string VideoEnergyShopItem::formattedPrice() const { return L10n::GetString("Free"); }

bool VideoEnergyShopItem::PerformPurchase() {
    // The item lives for the process, so the answer may reach it whenever it comes.
    VideoAdsManager::instance().ShowVideoAd(VideoAdsShowReason::GetEnergy, [this](bool completed) {
        if (completed) Deliver();
    });
    PurchaseFinished();
    return true;
}

void VideoEnergyShopItem::Deliver() {
    ShopItem::Deliver();
    // The gain is worked out again at this moment, after the ad, not remembered from the purchase.
    Currency::energy().Increase(energyGain(), Currency::IncreaseReason::VideoAd);
}

}  // namespace Tavorin::Tessaro::Main::Model::Shop
