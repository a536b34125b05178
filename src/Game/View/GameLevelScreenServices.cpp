#include "Game/View/GameLevelScreenServices.h"

#include <exception>
#include <string>

#include "Main/Model/Shop/PiggyBankShopItem.h"
#include "Main/Model/Shop/ShopItem.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/VideoAds/VideoAdsTracker.h"

namespace Tavorin::Tessaro::Game::View {

void GameLevelScreenServices::IncreaseInterstitialPenalty(int amount) {
    Shared::Model::VideoAds::VideoAdsTracker::instance().IncreaseInterstitialPenalty(amount);
}

std::optional<bool> GameLevelScreenServices::PiggyBankItemAvailable() {
    try {
        const auto* item = dynamic_cast<const Main::Model::Shop::PiggyBankShopItem*>(Main::Model::Shop::ShopItem::FindByName("PiggyBank"));
        if (!item) return std::nullopt;
        return item->available();
    } catch (const std::exception& e) {
        // A broken catalogue costs the piggy bank its share of this win, not the win.
        Shared::Model::Log("GameLevelScreenServices").Warning(std::string("No piggy bank: ") + e.what());
        return std::nullopt;
    }
}

}  // namespace Tavorin::Tessaro::Game::View
