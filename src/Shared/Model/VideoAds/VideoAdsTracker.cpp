/*
 * Keeps a stored count of penalty points and compares it with a trigger that depends on the
 * player's active days. Each change to the points is saved at once.
 */
#include "Shared/Model/VideoAds/VideoAdsTracker.h"

#include <algorithm>

#include "Main/Model/Shop/NoAdsShopItem.h"
#include "Shared/Model/Retention.h"

namespace Tavorin::Tessaro::Shared::Model::VideoAds {

void VideoAdsTracker::IncreaseInterstitialPenalty(int amount) {
    interstitialPenalty_ += amount;
    Save();
}

void VideoAdsTracker::ResetInterstitialPenalty() {
    interstitialPenalty_ = 0;
    Save();
}

int VideoAdsTracker::interstitialTrigger() const {
    int trigger = SHOW_INTERSTITIAL_TRIGGER;
    const auto& retention = Retention::instance();
    if (retention.firstDayWithInterstitials() >= 2) {
        // The extra shrinks by one per active day. With first day 5, the trigger is 4 + 10 = 14 on
        // active day 5, 11 on day 8, and back to 4 from day 15. A first day below 2 adds nothing.
        trigger += std::max(0, retention.firstDayWithInterstitials() - retention.totalDaysActive() + 10);
    }
    return trigger;
}

bool VideoAdsTracker::showInterstitial() const {
    const int trigger = interstitialTrigger();
    Log("VideoAdsTracker").Debug("ads trigger=" + std::to_string(trigger));
    return !Main::Model::Shop::ShopItem::Find<Main::Model::Shop::NoAdsShopItem>().purchased() &&
           interstitialPenalty_ >= trigger;
}

void VideoAdsTracker::Save() {
    SetPrefInt(INTERSTITIAL_PENEALTY_PREF, interstitialPenalty_);
    ModelBase::Save();
}

void VideoAdsTracker::Load() { interstitialPenalty_ = GetPrefInt(INTERSTITIAL_PENEALTY_PREF, 0); }

}  // namespace Tavorin::Tessaro::Shared::Model::VideoAds
