// What the level screen looks like, pinned as a picture golden: a shipped three-layer level
// built on its background, with the hint markers on the hinted pair.
#include <gtest/gtest.h>

#include "Scenes/LevelScreenHarness.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

TEST(LevelScreenPicturesTest, mapLevelFourStandsBuiltWithTheHintOnItsBestPair) {
    Testing::LevelScreenHarness game("Map", 4);
    ASSERT_TRUE(game.RunUntilPlayable());
    game.levelView()->ShowHint();
    ASSERT_TRUE(game.levelView()->hintPair());
    game.app.RunFrames(1);
    ASSERT_NE(game.levelView()->hintView(1), nullptr);
    EXPECT_TRUE(game.levelView()->hintView(1)->ActiveSelf());
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(game.app, "level/map-004-hint", {.channel = 4, .pixels = 200}));
}

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
