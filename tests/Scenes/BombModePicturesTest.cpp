// What bomb mode looks like on the level screen, pinned as picture goldens: a booster's bomb
// aimed with the pointer leaning to its target, the marker on it, the booster's character lent
// to the tray and no cancel button; the hammer and the joker, which can be cancelled, aimed
// from their buttons.
#include <gtest/gtest.h>

#include <vector>

#include "Game/Controller/BombController.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Model/Tiles/BoosterTile.h"
#include "Game/View/Bombs/LevelBoosterContainerView.h"
#include "Game/View/Bombs/LevelBoosterView.h"
#include "Game/View/Bombs/LevelBottomPanelView.h"
#include "Game/View/Bombs/LevelPowerUpButtonView.h"
#include "Scenes/LevelScreenHarness.h"
#include "Shared/Model/PowerUps/PowerUp.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Game::View::Bombs::LevelBottomPanelView;
using Shared::Model::PowerUps::PowerUp;

constexpr TestSupport::PictureTolerance kTolerance{.channel = 4, .pixels = 300};

Game::Controller::BombController& Bombs() { return Game::Controller::ControllerSingletons::Instance<Game::Controller::BombController>(); }

std::vector<Game::Model::Tiles::Tile*> BoosterTiles(Testing::LevelScreenHarness& game) {
    std::vector<Game::Model::Tiles::Tile*> tiles;
    for (auto* tile : game.level()->remainingTiles())
        if (dynamic_cast<Game::Model::Tiles::BoosterTile*>(tile)) tiles.push_back(tile);
    return tiles;
}

// Plays the hint's pairs until the booster pair is free, then taps it; true once its bomb is aimed.
bool SolveBoosterPairAndAim(Testing::LevelScreenHarness& game) {
    for (int step = 0; step < 40; ++step) {
        if (!game.app.RunUntil([&] { return !game.levelView()->inputBlocked(); }, 600)) return false;
        const auto pair = BoosterTiles(game);
        if (pair.size() == 2 && pair[0]->isAccessible() && pair[1]->isAccessible()) {
            game.TapTile(*pair[0]);
            game.TapTile(*pair[1]);
            return game.app.RunUntil([] { return Bombs().aiming(); }, 600);
        }
        if (!game.TapHintPair()) return false;
    }
    return false;
}

// The level's slot, which steps aside while a bomb is aimed: its frame and count would float
// over the rising tray, the count badge over the bomb's name.
bool SlotFrameOrCountShown() {
    bool shown = false;
    for (auto* slot : Game::View::Bombs::LevelBoosterContainerView::instance()->boosterViews())
        for (const char* child : {Game::View::Bombs::LevelBoosterView::FRAME, Game::View::Bombs::LevelBoosterView::COUNTER})
            if (auto* object = slot->GetGameObject().FindChild(child)) shown = shown || object->ActiveInHierarchy();
    return shown;
}

// Once the tray has risen and the pointer has bent to the target.
void SettleTheAim(Testing::LevelScreenHarness& game) { game.app.AdvanceGameSeconds(0.8f); }

TEST(BombModePicturesTest, aBoosterBombAimedWithItsPointerMarkerAndLentCharacter) {
    Testing::LevelScreenHarness game("Map", 13);
    ASSERT_TRUE(game.RunUntilPlayable());
    ASSERT_TRUE(SolveBoosterPairAndAim(game));
    SettleTheAim(game);
    auto& panel = *LevelBottomPanelView::instance();
    EXPECT_TRUE(panel.bombModeTargetVisible());
    EXPECT_FALSE(panel.cancelButtonVisible()) << "a booster's bomb cannot be cancelled";
    EXPECT_NE(panel.characterView(), nullptr) << "the slot lends its character to the tray";
    EXPECT_GT(panel.pointerHeight(), 100);
    EXPECT_FALSE(SlotFrameOrCountShown());
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(game.app, "level/bomb-mode-booster", kTolerance));

    panel.ActivateButtonPressed();
    ASSERT_TRUE(game.app.RunUntil([&] { return !Bombs().bombInProcess() && !game.levelView()->inputBlocked(); }, 1200));
    EXPECT_TRUE(SlotFrameOrCountShown()) << "the slot is back once its character is";
}

struct PowerUpCase {
    const char* name;
    PowerUp::Type type;
    const char* golden;
};
void PrintTo(const PowerUpCase& c, std::ostream* os) { *os << c.name; }

class PowerUpBombPicturesTest : public ::testing::TestWithParam<PowerUpCase> {};

TEST_P(PowerUpBombPicturesTest, aimedFromItsButtonWithTheCancelCross) {
    Testing::LevelScreenHarness game("Map", 38);
    ASSERT_TRUE(game.RunUntilPlayable());
    PowerUp::FindByType(GetParam().type).SetAmount(2);
    auto& panel = *LevelBottomPanelView::instance();
    auto* button = GetParam().type == PowerUp::Type::Hammer ? panel.hammerPowerUpButtonChild() : panel.jokerPowerUpButtonChild();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->ActiveInHierarchy()) << "shown from map level 38";
    button->GetComponent<Game::View::Bombs::LevelPowerUpButtonView>()->ButtonPressed();
    ASSERT_TRUE(game.app.RunUntil([] { return Bombs().aiming(); }, 600));
    SettleTheAim(game);
    EXPECT_TRUE(panel.bombModeTargetVisible());
    EXPECT_TRUE(panel.cancelButtonVisible());
    EXPECT_EQ(panel.characterView(), nullptr) << "the power-up has no slot in this level to lend a character";
    ASSERT_FALSE(Game::View::Bombs::LevelBoosterContainerView::instance()->boosterViews().empty()) << "level 38 has its own booster";
    EXPECT_FALSE(SlotFrameOrCountShown());
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(game.app, GetParam().golden, kTolerance));
}

INSTANTIATE_TEST_SUITE_P(Kinds, PowerUpBombPicturesTest,
                         ::testing::Values(PowerUpCase{"hammer", PowerUp::Type::Hammer, "level/bomb-mode-hammer"},
                                           PowerUpCase{"joker", PowerUp::Type::Joker, "level/bomb-mode-joker"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
