// Every box on the map names what it holds: "<booster>Booster" a booster, "<power-up>PowerUp"
// a power-up, where the rocket's box holds the Joker.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Engine/Scene/SceneManager.h"
#include "Game/Model/Boosters/Booster.h"
#include "Map/View/BoosterBoxView.h"
#include "Map/View/PowerUpBoxView.h"
#include "Scenes/GameFlowHarness.h"
#include "Scenes/StartPopupSteps.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/Model/PowerUps/PowerUp.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

TEST(MapBoxNamesTest, eachBoxOfTheShippedMapHoldsWhatItsNameSays) {
    Testing::GameFlowHarness game;
    ASSERT_TRUE(Testing::TapStartPlay(game.app));
    ASSERT_TRUE(game.RunUntilMapTakesTaps());

    int boosterBoxes = 0;
    for (const auto* box : Engine::SceneManager::FindObjectsOfType<Map::View::BoosterBoxView>(true)) {
        ++boosterBoxes;
        ASSERT_NE(box->booster(), nullptr) << box->GetGameObject().Name();
        EXPECT_EQ(Shared::Model::EnumUtil::Name(box->booster()->name()) + "Booster", box->GetGameObject().Name());
    }
    EXPECT_GT(boosterBoxes, 0);

    std::map<std::string, std::string> powerUpBoxes;
    for (const auto* box : Engine::SceneManager::FindObjectsOfType<Map::View::PowerUpBoxView>(true)) {
        ASSERT_NE(box->powerUp(), nullptr) << box->GetGameObject().Name();
        powerUpBoxes[box->GetGameObject().Name()] = Shared::Model::EnumUtil::Name(box->powerUp()->type());
    }
    // Map levels 12 and 38: the hammers, and the rocket's gift of jokers.
    EXPECT_EQ(powerUpBoxes, (std::map<std::string, std::string>{{"HammerPowerUp", "Hammer"}, {"RocketPowerUp", "Joker"}}));
    EXPECT_EQ(game.ErrorLines(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
