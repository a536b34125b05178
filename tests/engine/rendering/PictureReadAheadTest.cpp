// The window reads its first frames' pictures (the loading cover's) on worker threads while it
// opens: the frame that draws one takes what was read and draws what a picture read on the spot
// draws, at the screen's share of its size; one read at another share is read again, one never
// drawn is freed like any unused picture, and a picture that cannot be read holds nothing up.
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/Backends/PictureRenderer.h"
#include "Engine/Rendering/DrawList.h"
#include "engine/rendering/OneTileFrame.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Engine {
namespace {

using namespace TestFrames;

constexpr const char* kOtherPicture = "Art/UI/Badge.png";

CapturedFrame DrawnOnTheSpot(float scale) {
    PictureSequence frames(kWidth, kHeight);
    frames.SetPictureScale(scale);
    frames.Draw(OneTileFrame());
    return frames.Picture();
}

struct AheadCase {
    std::string name;
    float screenScale;  // the sequence's share of a picture's size
    float aheadScale;   // the share the picture was read at
    std::size_t bytes;  // the tile's texture once drawn
};

void PrintTo(const AheadCase& c, std::ostream* out) { *out << c.name; }

class PictureReadAheadTest : public ::testing::TestWithParam<AheadCase> {};

TEST_P(PictureReadAheadTest, theFirstFrameDrawsWhatWasReadAtTheScreensShare) {
    const AheadCase& c = GetParam();
    PictureSequence frames(kWidth, kHeight);
    frames.SetPictureScale(c.screenScale);
    frames.ReadAhead({kTilePicture}, c.aheadScale);
    frames.Draw(OneTileFrame());
    EXPECT_EQ(frames.PicturesHeld(), 1u);
    EXPECT_EQ(frames.PictureBytes(), c.bytes);
    EXPECT_EQ(frames.Picture().rgb, DrawnOnTheSpot(c.screenScale).rgb);
}

INSTANTIATE_TEST_SUITE_P(Shares, PictureReadAheadTest,
                         ::testing::Values(AheadCase{"whole", 1, 1, 224 * 266 * 4},
                                           AheadCase{"halved", 0.5f, 0.5f, 112 * 133 * 4},
                                           AheadCase{"read whole for a halving screen", 0.5f, 1, 112 * 133 * 4},
                                           AheadCase{"read halved for a whole screen", 1, 0.5f, 224 * 266 * 4}),
                         TestSupport::NameFrom<&AheadCase::name>{});

TEST(PictureReadAhead, aPictureNoFrameDrawsIsFreedLikeAnyUnusedOne) {
    PictureSequence frames(kWidth, kHeight);
    frames.ReadAhead({kOtherPicture}, 1);
    frames.Draw(OneTileFrame());  // waits for nothing: the tile was not read ahead
    for (std::uint64_t i = 0; i <= kUnusedPictureFrames; ++i) frames.Draw(DrawList{});
    EXPECT_EQ(frames.PicturesHeld(), 0u);
    EXPECT_EQ(frames.PictureBytes(), 0u);
}

TEST(PictureReadAhead, aFileThatIsNoPictureIsAnsweredAsMissingWithoutWaitingOnIt) {
    TestSupport::ExpectedErrorLog unreadablePictureIsLogged;
    PictureSequence frames(kWidth, kHeight);
    frames.ReadAhead({"Art/Sprites.json", kTilePicture}, 1);
    EXPECT_FALSE(frames.Hold("Art/Sprites.json"));
    EXPECT_TRUE(frames.Hold(kTilePicture));
    EXPECT_EQ(frames.PictureBytes(), std::size_t{224 * 266 * 4});
}

}  // namespace
}  // namespace Engine
