// What the level HUD looks like, pinned as picture goldens: the top panel and goal panel of a
// Moves, a Time and a Solve level, the start and win banners, and a booster's character at
// its first and last level.
#include <gtest/gtest.h>

#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/GameObject.h"
#include "Game/Model/Boosters/BoosterName.h"
#include "Game/View/Hud/AnimationsView.h"
#include "Game/View/Hud/CharacterView.h"
#include "Scenes/Level/HudScenes.h"
#include "Scenes/LevelScreenHarness.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/Model/EnumUtil.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Game::View::Hud::AnimationsView;

// Every picture comparison here shares this tolerance, so loosening it for one scene loosens it
// for the panels, banners and characters alike.
constexpr TestSupport::PictureTolerance kTolerance{.channel = 4, .pixels = 200};

// The name becomes the last part of the gtest test name, so it must be unique within the suite and
// hold only letters, digits and underscores. The golden is a separate key and may contain slashes
// and dashes.
struct HudCase {
    std::string name;
    int level;
    std::string golden;
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of HudCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const HudCase& c, std::ostream* os) { *os << c.name; }

class HudPicturesTest : public ::testing::TestWithParam<HudCase> {};

TEST_P(HudPicturesTest, theLevelShowsItsCounterAndGoalAboveTheBoard) {
    Testing::LevelScreenHarness game("Map", GetParam().level);
    ASSERT_TRUE(game.RunUntilPlayable());
    game.app.RunFrames(2);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(game.app, GetParam().golden, kTolerance));
}

INSTANTIATE_TEST_SUITE_P(Modes, HudPicturesTest,
                         ::testing::Values(HudCase{"moves", 4, "hud/map-004-moves"}, HudCase{"time", 15, "hud/map-015-time"},
                                           HudCase{"solve", 11, "hud/map-011-solve"}),
                         [](const auto& info) { return info.param.name; });

TEST(HudBannerPicturesTest, theStartBannerOfAMovesLevel) {
    Testing::LevelScreenHarness game("Map", 4);
    // This test doesn't wait for the level to be playable first: the banner is caught on the way
    // in, as soon as it turns active.
    auto* banner = AnimationsView::instance()->GetAnimation(AnimationsView::AnimationName::GameStartGoal);
    ASSERT_TRUE(game.app.RunUntil([&] { return banner->ActiveSelf(); }, 300));
    // Counted from the moment the banner was seen active, so the picture is taken at the same
    // point of its animation on each run.
    game.app.AdvanceGameSeconds(0.6f);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(game.app, "hud/start-banner-moves", kTolerance));
}

TEST(HudBannerPicturesTest, theWinBanner) {
    Testing::LevelScreenHarness game("Map", 4);
    ASSERT_TRUE(game.RunUntilPlayable());
    // The banner is played directly, without winning, so it shows over a board on which no pair
    // has been tapped.
    AnimationsView::instance()->PlayAnimation(AnimationsView::AnimationName::Win, "Play", 5);
    game.app.AdvanceGameSeconds(0.6f);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(game.app, "hud/win-banner", kTolerance));
}

// Level 1 cleared at the first go: the banner shows over the stars its cleared board leaves.
TEST(HudBannerPicturesTest, theFirstGoBannerOverTheClearedFloorOfLevelOne) {
    Testing::LevelScreenHarness game("Map", 1);
    ASSERT_TRUE(game.RunUntilPlayable());
    // Stops after six pairs, or sooner when TapHintPair returns false. The loop checks nothing
    // itself: if the level isn't cleared, the wait for the banner below is what fails.
    for (int pairs = 0; pairs < 6 && game.TapHintPair(); ++pairs) game.app.RunFrames(30);
    auto* banner = AnimationsView::instance()->GetAnimation(AnimationsView::AnimationName::WinFirstGo);
    // Must be an assertion that ends the test, because the lambda below dereferences the pointer.
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(game.app.RunUntil([&] { return banner->ActiveInHierarchy(); }, 900));
    game.app.AdvanceGameSeconds(0.6f);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(game.app, "hud/win-banner-first-go", kTolerance));
}

struct CharacterCase {
    std::string name;
    std::string character;
    int level;
    std::string golden;
};
void PrintTo(const CharacterCase& c, std::ostream* os) { *os << c.name; }

class CharacterPicturesTest : public ::testing::TestWithParam<CharacterCase> {};

TEST_P(CharacterPicturesTest, aCharacterWearsThePartsOfItsLevel) {
    Engine::Headless::TestApp app(Engine::ScreenInfo{320, 320, 220});
    auto& templates = Engine::GameObject::Create("AnimatedCharacters");
    // The templates stay under an inactive root, and only the copy made under the popup is meant
    // for the picture.
    templates.SetActive(false);
    HudScenes::AddCharacters(templates);
    // Shown as the popups show it: on a canvas, here three times its size.
    auto& popup = Engine::GameObject::Create("Popup");
    SceneBuilding::AddCanvas(popup, Shared::View::SortingLayers::POPUPS, 0);
    auto& character =
        *Engine::Instantiate(*templates.FindChild(GetParam().character), &popup).GetComponent<Game::View::Hud::CharacterView>();
    character.GetTransform().SetLocalScale({3, 3, 1});
    // The level has to be set before UpdateLevel runs, and the frames after it draw the result.
    character.forceLevel = GetParam().level;
    character.UpdateLevel();
    app.RunFrames(2);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(app, GetParam().golden, kTolerance));
}

// Every booster's character at levels 1 and 5.
std::vector<CharacterCase> CharacterCases() {
    using Game::Model::Boosters::BoosterName;
    std::vector<CharacterCase> cases;
    // A new enum value adds two cases by itself, and each needs a matching character template and
    // golden.
    for (const BoosterName booster : Shared::Model::EnumUtil::GetValues<BoosterName>()) {
        if (booster == BoosterName::None) continue;
        const std::string name = Shared::Model::EnumUtil::Name(booster);
        // For example, a booster named Foo at level 5 gives the test FooAtLevel5, the template
        // FooCharacter and the golden hud/character-Foo-5.
        for (const int level : {1, 5})
            cases.push_back({name + "AtLevel" + std::to_string(level), name + "Character", level,
                             "hud/character-" + name + "-" + std::to_string(level)});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Levels, CharacterPicturesTest, ::testing::ValuesIn(CharacterCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
