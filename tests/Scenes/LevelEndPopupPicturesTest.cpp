// The level-end popups as a player sees them once their buttons show, pinned as picture
// goldens: the won popup with the chest bar about half full and its reward, and the lost popup
// with each of its two labels. Level 4 played by taps on a half-size phone screen.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Engine/Rendering/Image.h"
#include "Engine/Rendering/RectTransform.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Clock.h"
#include "Engine/Services/Services.h"
#include "Game/Model/Boosters/Booster.h"
#include "Game/Model/Levels/LevelProgress.h"
#include "Main/View/LostPopup/LostPopupView.h"
#include "Main/View/OpenChestPopup/OpenChestPopupView.h"
#include "Main/View/Shared/ChestProgressBarView.h"
#include "Main/View/Shared/PopupChestsView.h"
#include "Main/View/WonPopup/WonPopupView.h"
#include "Map/Model/MapModel.h"
#include "Scenes/LevelScreenHarness.h"
#include "Shared/Model/Chests/CurrentChest.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Main::View::LostPopup::LostPopupView;
using Main::View::WonPopup::WonPopupView;
using Testing::LevelScreenHarness;

bool PlayToTheEnd(LevelScreenHarness& game) {
    auto* level = game.level();
    for (int pairs = 0; pairs < 300 && !level->finished; ++pairs) {
        if (!game.RunUntilPlayable(600) && !level->finished) return false;
        if (level->finished || !game.TapHintPair()) break;
        game.app.RunFrames(2);
    }
    return level->finished;
}

// Plays the level by taps (`beforePlay` runs once its board is playable) until its won popup
// has opened and shown its buttons, then lets the popup settle.
bool WinUpToTheSettledPopup(LevelScreenHarness& game, const std::function<void()>& beforePlay = {}) {
    game.app.Backend().SetDrawnCaptures(true);
    if (!game.RunUntilPlayable()) return false;
    if (beforePlay) beforePlay();
    if (!PlayToTheEnd(game)) return false;
    auto& won = game.popups()->GetPopupView<WonPopupView>();
    if (!game.app.RunUntil([&] { return won.opening(); }, 1800)) return false;
    if (!game.app.RunUntil([&] { return won.buttonsShown() && !won.opening(); }, 900)) return false;
    game.app.AdvanceGameSeconds(1.5f);
    return true;
}

TEST(LevelEndPopupPicturesTest, theWonPopupShowsTheRewardAndTheChestBarAboutHalfFull) {
    Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(4);
    LevelScreenHarness game("Map", 4);
    ASSERT_TRUE(WinUpToTheSettledPopup(game, [] {
        // The silver chest (500 tiles) holds 220 already.
        auto& chest = Shared::Model::Chests::CurrentChest::FindOrInitialze();
        chest.NextChest();
        chest.IncreaseProgress(20, 220, 1);
        chest.Save();
    }));
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(game.app, "popups/won-chest-bar-half"));
}

TEST(LevelEndPopupPicturesTest, belowTheFirstChestLevelTheWonPopupShowsTheLockedChestWithoutFlyingTiles) {
    Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(3);
    LevelScreenHarness game("Map", 3);
    ASSERT_TRUE(WinUpToTheSettledPopup(game));
    auto& won = game.popups()->GetPopupView<WonPopupView>();
    // No fly-in plays for a locked chest, so its tiles must not rest in sight around it.
    const auto* chests = won.GetGameObject().GetComponentInChildren<Main::View::Shared::PopupChestsView>();
    ASSERT_NE(chests, nullptr);
    Engine::GameObject* tiles = chests->GetGameObject().FindChild("FlyingTiles");
    ASSERT_NE(tiles, nullptr);
    ASSERT_EQ(tiles->GetComponentsInChildren<Engine::Image>().size(), 6u);
    EXPECT_EQ(tiles->GetTransform().LocalScale().x, 0.0f);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(game.app, "popups/won-chest-locked"));
}

bool Overlap(const Engine::RectF& a, const Engine::RectF& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

TEST(LevelEndPopupPicturesTest, aChestThatFillsRevealsItsTreasuresOverTheWonPopupClearOfItsChestBar) {
    // Level 5 won at once fills the first wooden chest: its reveal opens over the won popup,
    // whose chest bar stays in sight, so the row of treasures must leave the bar free, and the
    // opened chest takes the place of the reward.
    Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(5);
    LevelScreenHarness game("Map", 5);
    game.app.Backend().SetDrawnCaptures(true);
    ASSERT_TRUE(game.RunUntilPlayable());
    ASSERT_TRUE(PlayToTheEnd(game));
    auto& won = game.popups()->GetPopupView<WonPopupView>();
    auto& chest = game.popups()->GetPopupView<Main::View::OpenChestPopup::OpenChestPopupView>();
    ASSERT_TRUE(game.app.RunUntil([&] { return chest.isOpen() && chest.animationFinished(); }, 60 * 30));
    ASSERT_TRUE(game.app.RunUntil([&] { return won.buttonsShown() && !won.opening(); }, 900));
    game.app.AdvanceGameSeconds(2.5f);

    // The opened chest takes the reward's place.
    ASSERT_NE(won.endRewardsView(), nullptr);
    EXPECT_FALSE(won.endRewardsView()->GetGameObject().ActiveInHierarchy());
    ASSERT_NE(won.chestProgressBarView(), nullptr);
    ASSERT_TRUE(won.chestProgressBarView()->GetGameObject().ActiveInHierarchy());
    const auto* bar = won.chestProgressBarView()->GetGameObject().GetComponent<Engine::RectTransform>();
    ASSERT_NE(bar, nullptr);
    const auto& shown = chest.treasuresChild()->Children();
    ASSERT_FALSE(shown.empty());
    for (const auto* treasure : shown) {
        const auto* rect = treasure->GetComponent<Engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        EXPECT_FALSE(Overlap(rect->WorldBounds(), bar->WorldBounds())) << treasure->Name();
    }
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(game.app, "popups/won-chest-reveal"));
}

struct LostCase {
    std::string name;
    bool movesUpgradeWaiting;
    std::string label;
};
void PrintTo(const LostCase& c, std::ostream* os) { *os << c.name; }

class LostPopupPicturesTest : public ::testing::TestWithParam<LostCase> {};

TEST_P(LostPopupPicturesTest, theLostPopupOffersItsWayOn) {
    // The energy paid for the level shows its refill countdown: the clock stands still.
    Engine::Services::SetClock(std::make_shared<Engine::FakeClock>(Engine::DateTimeFromUnixMilliseconds(1'700'000'000'000LL)));
    Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(4);
    LevelScreenHarness game("Map", 4);
    game.app.Backend().SetDrawnCaptures(true);
    if (GetParam().movesUpgradeWaiting) {
        auto* moves = Game::Model::Boosters::Booster::FindByName(Game::Model::Boosters::BoosterName::Moves);
        ASSERT_NE(moves, nullptr);
        moves->SetLevelNumber(1);
        moves->SetCards(moves->levels().at(2).cards);
        ASSERT_TRUE(moves->upgradeAvailable());
    }
    ASSERT_TRUE(game.RunUntilPlayable());
    game.level()->levelProgress()->totalMovesCount = 1;
    game.level()->totalMovesCount = 1;
    ASSERT_TRUE(game.TapHintPair());
    auto& lost = game.popups()->GetPopupView<LostPopupView>();
    ASSERT_TRUE(game.app.RunUntil([&] {
        if (game.popups()->IsPopupOpen<LostPopupView>()) return true;
        if (auto* top = game.popups()->topmostPopupView(); top && !top->opening() && top->closeButtonActive()) game.app.PressBack();
        return false;
    }, 1800));
    ASSERT_TRUE(game.app.RunUntil([&] { return lost.buttonsShown() && !lost.opening(); }, 900));
    EXPECT_EQ(lost.continueToMap(), GetParam().movesUpgradeWaiting);
    game.app.AdvanceGameSeconds(1.5f);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(game.app, "popups/lost-" + GetParam().label));
}

INSTANTIATE_TEST_SUITE_P(Labels, LostPopupPicturesTest,
                         ::testing::Values(LostCase{"tryAgain", false, "try-again"}, LostCase{"continue", true, "continue"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
