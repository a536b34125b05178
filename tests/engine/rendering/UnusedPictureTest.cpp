// The window's drawing frees a picture nobody has drawn for a while (a closed popup's, a left
// screen's) and loads it again when it is drawn again, the same as before; a picture the game
// holds on purpose stays until it is let go of.
#include <gtest/gtest.h>

#include "Engine/Backends/PictureRenderer.h"
#include "Engine/Rendering/DrawList.h"
#include "engine/rendering/OneTileFrame.h"

namespace Engine {
namespace {

using namespace TestFrames;

constexpr std::size_t kTileBytes = 224 * 266 * 4;  // the tile face's picture, four bytes a pixel

void DrawEmptyFrames(PictureSequence& frames, std::uint64_t count) {
    for (std::uint64_t i = 0; i < count; ++i) frames.Draw(DrawList{});
}

TEST(UnusedPicture, isFreedAfterItsFramesAndDrawnTheSameWhenItIsLoadedAgain) {
    PictureSequence frames(kWidth, kHeight);
    frames.Draw(OneTileFrame());
    const CapturedFrame first = frames.Picture();
    ASSERT_EQ(frames.PicturesHeld(), 1u);
    EXPECT_EQ(frames.PictureBytes(), kTileBytes);

    DrawEmptyFrames(frames, kUnusedPictureFrames);
    EXPECT_EQ(frames.PicturesHeld(), 1u) << "a picture drawn within its frames stays";
    DrawEmptyFrames(frames, 1);
    EXPECT_EQ(frames.PicturesHeld(), 0u);
    EXPECT_EQ(frames.PictureBytes(), 0u);
    EXPECT_EQ(frames.DroppedPictures(), 1u);

    frames.Draw(OneTileFrame());
    EXPECT_EQ(frames.PicturesHeld(), 1u);
    EXPECT_EQ(frames.PictureBytes(), kTileBytes);
    const CapturedFrame again = frames.Picture();
    EXPECT_EQ(again.rgb, first.rgb) << "the picture loaded again draws as before";
    const CapturedFrame empty = [] {
        PictureSequence nothing(kWidth, kHeight);
        nothing.Draw(DrawList{});
        return nothing.Picture();
    }();
    EXPECT_NE(again.rgb, empty.rgb) << "the tile was drawn at all";
}

TEST(UnusedPicture, drawnNowAndThenItStays) {
    PictureSequence frames(kWidth, kHeight);
    for (int round = 0; round < 4; ++round) {
        frames.Draw(OneTileFrame());
        DrawEmptyFrames(frames, kUnusedPictureFrames - 1);
    }
    EXPECT_EQ(frames.PicturesHeld(), 1u);
    EXPECT_EQ(frames.DroppedPictures(), 0u);
}

TEST(UnusedPicture, aPictureHeldOnPurposeStaysUntilLetGoOf) {
    PictureSequence frames(kWidth, kHeight);
    ASSERT_TRUE(frames.Hold(kTilePicture));
    DrawEmptyFrames(frames, 2 * kUnusedPictureFrames);
    EXPECT_EQ(frames.PicturesHeld(), 1u);
    EXPECT_EQ(frames.PictureBytes(), kTileBytes);
    frames.Release(kTilePicture);
    EXPECT_EQ(frames.PicturesHeld(), 0u);
    EXPECT_EQ(frames.PictureBytes(), 0u);
    EXPECT_EQ(frames.DroppedPictures(), 0u) << "let go of on purpose, not for being unused";
}

}  // namespace
}  // namespace Engine
