// On a screen smaller than the art's, the window keeps a large picture at the screen's size:
// it takes a fraction of the memory and draws as the whole picture did. Small pictures stay
// whole, and a new scale brings the pictures in use back at it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Engine/Backends/PictureRenderer.h"
#include "Engine/Rendering/DrawList.h"

namespace Engine {
namespace {

constexpr int kSide = 480;
constexpr const char* kDiscSprite = "Wheel/DiscFree";  // 1024 x 1024
constexpr const char* kDiscPicture = "Art/Wheel/DiscFree.png";
constexpr const char* kTileSprite = "Tiles/TileAccessible";  // 224 x 266
constexpr std::size_t kDiscBytes = 1024 * 1024 * 4;

DrawList FrameOf(const char* sprite, float scale) {
    DrawList frame;
    DrawItem item;
    item.sprite = sprite;
    item.color = Color{1, 1, 1, 1};
    item.scale = {scale, scale, 1};
    frame.items.push_back(item);
    return frame;
}

// Averages the absolute difference over all colour bytes, from 0 for equal pictures to 255. Both
// pictures must have the same size, and not be empty: the loop indexes `b` by the length of `a`,
// which is also the divisor.
double MeanDifference(const CapturedFrame& a, const CapturedFrame& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i) sum += std::abs(int(a.rgb[i]) - int(b.rgb[i]));
    return sum / static_cast<double>(a.rgb.size());
}

TEST(PictureScale, aLargePictureIsKeptAtTheScreensSizeAndDrawsAsTheWholeOne) {
    PictureSequence whole(kSide, kSide);
    whole.Draw(FrameOf(kDiscSprite, 0.9f));
    ASSERT_EQ(whole.PictureBytes(), kDiscBytes);

    PictureSequence halved(kSide, kSide);
    halved.SetPictureScale(0.5f);
    halved.Draw(FrameOf(kDiscSprite, 0.9f));
    // Half the width and half the height leave a quarter of the bytes: 512 x 512 x 4.
    EXPECT_EQ(halved.PictureBytes(), kDiscBytes / 4);

    // An empty frame gives the bare background. Without comparing against it, two pictures that
    // both failed to show the disc would agree and pass the closeness check below.
    const CapturedFrame background = [] {
        PictureSequence nothing(kSide, kSide);
        nothing.Draw(DrawList{});
        return nothing.Picture();
    }();
    const CapturedFrame expected = whole.Picture(), actual = halved.Picture();
    EXPECT_GT(MeanDifference(expected, background), 40) << "the disc covers most of the picture";
    EXPECT_LT(MeanDifference(expected, actual), 2.0) << "the halved disc draws as the whole one";
}

TEST(PictureScale, picturesUpToTheSmallestScaledSideStayWhole) {
    PictureSequence frames(kSide, kSide);
    frames.SetPictureScale(0.5f);
    ASSERT_TRUE(frames.Hold("Art/UI/Badge.png"));
    const std::size_t button = frames.PictureBytes();
    PictureSequence whole(kSide, kSide);
    ASSERT_TRUE(whole.Hold("Art/UI/Badge.png"));
    EXPECT_EQ(button, whole.PictureBytes());

    // The badge stays held, so its bytes are subtracted to leave the tile's alone: 224 x 266
    // halved is 112 x 133.
    frames.Draw(FrameOf(kTileSprite, 0.02f));  // 266 pixels high: over the side, halved
    EXPECT_EQ(frames.PictureBytes() - button, std::size_t{112 * 133 * 4});
}

TEST(PictureScale, aNewScaleFreesThePicturesInUseAndLoadsTheHeldOnesAgainAtIt) {
    PictureSequence frames(kSide, kSide);
    frames.SetPictureScale(0.5f);
    ASSERT_TRUE(frames.Hold(kDiscPicture));
    frames.Draw(FrameOf(kTileSprite, 0.02f));
    ASSERT_EQ(frames.PicturesHeld(), 2u);

    // The held disc is back at once, at 256 x 256, a sixteenth of its full bytes. The tile was
    // only drawn, not held, so it returns with the next draw, at 56 x 67: a quarter of 266 is
    // 66.5, kept as 67.
    frames.SetPictureScale(0.25f);
    EXPECT_EQ(frames.PicturesHeld(), 1u) << "the tile's picture is loaded again when drawn";
    EXPECT_EQ(frames.PictureBytes(), kDiscBytes / 16);
    frames.Draw(FrameOf(kTileSprite, 0.02f));
    EXPECT_EQ(frames.PictureBytes(), kDiscBytes / 16 + std::size_t{56 * 67 * 4});

    // The tile is dropped again by this change and not redrawn, so the disc is all that is
    // counted.
    frames.SetPictureScale(1);
    EXPECT_EQ(frames.PictureBytes(), kDiscBytes) << "back at its whole size";
}

TEST(PictureScale, followsTheScreensShareOfTheArtsSizeInEighths) {
    struct Case {
        int width, height;
        float scale;
    };
    // The cases fit taking the larger of width / 1080 and height / 1920, rounding up to an eighth
    // and keeping it between 0.125 and 1. For 600 x 960 the shares are 0.556 and 0.5, so 0.556
    // goes up to 0.625; 1920 x 1080 has a width share above 1 and stops at 1; an empty screen
    // still gets 0.125 and not zero.
    for (const Case& c : {Case{1080, 1920, 1}, Case{540, 960, 0.5f}, Case{2160, 3840, 1}, Case{600, 960, 0.625f},
                          Case{1920, 1080, 1}, Case{180, 320, 0.25f}, Case{40, 40, 0.125f}, Case{0, 0, 0.125f}})
        EXPECT_FLOAT_EQ(PictureScaleForScreen(c.width, c.height), c.scale) << c.width << " x " << c.height;
}

}  // namespace
}  // namespace Engine
