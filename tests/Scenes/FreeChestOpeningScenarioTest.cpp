// A ready free chest opened on the map through the main view: the standalone chest popup with
// its background and opening, its button once the last treasure is placed, and the free chest
// armed again for its next opening.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/Services/Services.h"
#include "Main/View/MainView.h"
#include "Main/View/OpenChestPopup/OpenChestPopupView.h"
#include "Scenes/GameFlowHarness.h"
#include "Scenes/StartPopupSteps.h"
#include "Shared/Model/Chests/FreeChest.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Main::View::OpenChestPopup::OpenChestPopupView;
using Shared::Model::Chests::Chest;
using Shared::Model::Chests::FreeChest;
using Testing::GameFlowHarness;

TEST(FreeChestOpeningScenarioTest, aReadyFreeChestOpensStandaloneShowsItsButtonAtTheEndAndIsArmedAgain) {
    GameFlowHarness game;
    ASSERT_TRUE(Testing::TapStartPlay(game.app));
    ASSERT_TRUE(game.RunUntilMapTakesTaps());
    auto& chest = Chest::FindOrInitializeById<FreeChest>(FreeChest::IDS().front());
    chest.Activate();
    ASSERT_TRUE(chest.SkipTimer());
    ASSERT_TRUE(chest.isReady());
    const int indexBefore = chest.index();

    auto* popup = game.mainView()->OpenOpenChestPopup(chest, false);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(game.app.RunUntil([&] { return popup->opening(); }, 120));
    EXPECT_FALSE(popup->transparentMode());
    EXPECT_TRUE(popup->backgroundChild()->ActiveSelf());
    EXPECT_FALSE(popup->buttonChild()->ActiveSelf());
    ASSERT_FALSE(popup->treasures().empty());
    // Opening armed the free chest again at once.
    EXPECT_FALSE(chest.isReady());
    EXPECT_FALSE(chest.isDeleted());
    EXPECT_EQ(chest.index(), indexBefore + 1);

    auto* animator = popup->GetGameObject().GetComponent<Engine::Animator>();
    std::vector<std::string> states;
    ASSERT_TRUE(game.app.RunUntil([&] {
        const std::string state = animator->CurrentStateName();
        if (states.empty() || states.back() != state) states.push_back(state);
        return popup->animationFinished();
    }, 60 * 30));
    EXPECT_EQ(states, (std::vector<std::string>{OpenChestPopupView::OPEN_STAND_ALONE_STATE, "End"}));
    EXPECT_TRUE(popup->buttonChild()->ActiveSelf());
    game.app.TapObject("PopupManager/OpenChestPopup/OpenChestPopupContent/Button");
    // A second press arriving late finds the popup closing and does nothing.
    popup->OpenPressed();
    ASSERT_TRUE(game.RunUntilMapTakesTaps());
    EXPECT_FALSE(game.popups()->IsPopupOpen<OpenChestPopupView>());
    EXPECT_EQ(game.ErrorLines(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
