// The game's models behind the level screen's seams: the interstitial penalty is stored, and
// the piggy-bank item is read from the shop catalogue, which may lack it or be broken.
#include <gtest/gtest.h>

#include "Game/View/GameLevelScreenServices.h"
#include "Shared/Model/VideoAds/VideoAdsTracker.h"
#include "TestSupport/ExpectedErrorLog.h"
#include "TestSupport/OverlayResources.h"

namespace Tavorin::Tessaro::Game::View {
namespace {

TEST(GameLevelScreenServicesTest, thePenaltyOfTheLevelsEndsAddsUpInTheInterstitialRecord) {
    GameLevelScreenServices services;
    services.IncreaseInterstitialPenalty(1);
    services.IncreaseInterstitialPenalty(2);
    EXPECT_EQ(Shared::Model::VideoAds::VideoAdsTracker::instance().interstitialPenalty(), 3);
}

TEST(GameLevelScreenServicesTest, theShippedCatalogueHasThePiggyBankItem) {
    GameLevelScreenServices services;
    EXPECT_TRUE(services.PiggyBankItemAvailable().has_value());
}

TEST(GameLevelScreenServicesTest, aBrokenCatalogueGivesNoPiggyBankInsteadOfAnError) {
    TestSupport::ExpectedErrorLog expectedErrors;
    TestSupport::OverlayResources::Install()->Set("Config/Shop", "{\"items\": [");
    GameLevelScreenServices services;
    EXPECT_FALSE(services.PiggyBankItemAvailable().has_value());
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::View
