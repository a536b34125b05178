// The window's drawing frees a picture nobody has drawn for a while (a closed popup's, a left
// screen's) and loads it again when it is drawn again, the same as before; a picture the game
// holds on purpose stays until it is let go of.
#include <gtest/gtest.h>

#include "Engine/Backends/PictureRenderer.h"
#include "Engine/Rendering/DrawList.h"

namespace Engine {
namespace {

constexpr int kWidth = 120, kHeight = 160;
constexpr const char* kTileSprite = "Tiles/TileAccessible";
constexpr const char* kTilePicture = "Art/Tiles/TileAccessible.png";
constexpr std::size_t kTileBytes = 224 * 266 * 4;  // the tile face's picture, four bytes a pixel

DrawList TileFrame() {
    DrawList frame;
    DrawItem tile;
    tile.sprite = kTileSprite;
    tile.color = Color{1, 1, 1, 1};
    tile.scale = {0.02f, 0.02f, 1};
    frame.items.push_back(tile);
    return frame;
}

void DrawEmptyFrames(PictureSequence& frames, std::uint64_t count) {
    for (std::uint64_t i = 0; i < count; ++i) frames.Draw(DrawList{});
}

TEST(UnusedPicture, isFreedAfterItsFramesAndDrawnTheSameWhenItIsLoadedAgain) {
    PictureSequence frames(kWidth, kHeight);
    frames.Draw(TileFrame());
    const CapturedFrame first = frames.Picture();
    ASSERT_EQ(frames.PicturesHeld(), 1u);
    EXPECT_EQ(frames.PictureBytes(), kTileBytes);

    DrawEmptyFrames(frames, kUnusedPictureFrames);
    EXPECT_EQ(frames.PicturesHeld(), 1u) << "a picture drawn within its frames stays";
    DrawEmptyFrames(frames, 1);
    EXPECT_EQ(frames.PicturesHeld(), 0u);
    EXPECT_EQ(frames.PictureBytes(), 0u);
    EXPECT_EQ(frames.DroppedPictures(), 1u);

    frames.Draw(TileFrame());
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
        frames.Draw(TileFrame());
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
