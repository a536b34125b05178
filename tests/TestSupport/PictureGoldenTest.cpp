// The picture goldens' comparison over small made-up pictures: the channel tolerance, the
// count of pixels allowed to differ, the diff picture, and the files a failure leaves.
#include "TestSupport/PictureGolden.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "Engine/Backends/PictureRenderer.h"
#include "TestSupport/TempDirectory.h"

namespace TestSupport {
namespace {

// A 4 x 3 picture of a soft gradient, every pixel distinct.
Engine::CapturedFrame Gradient() {
    // Pixels are appended row by row, the order Channel indexes. Red reaches 40 * 3 + 30 = 150 and
    // green 60 * 2 + 20 = 140, which leaves room for small changes either way without wrapping a
    // byte.
    Engine::CapturedFrame picture{4, 3, {}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            picture.rgb.insert(picture.rgb.end(), {static_cast<std::uint8_t>(40 * x + 30), static_cast<std::uint8_t>(60 * y + 20),
                                                   static_cast<std::uint8_t>(120)});
    return picture;
}

// Returns a reference, so tests can both read and change a channel. In a picture 4 wide, (1, 2)
// channel 1 is byte (2 * 4 + 1) * 3 + 1 = 28. Nothing checks the bounds, so the coordinates must
// lie inside the picture.
std::uint8_t& Channel(Engine::CapturedFrame& picture, int x, int y, int channel) {
    return picture.rgb[(static_cast<std::size_t>(y) * picture.width + x) * 3 + channel];
}

struct ChangeCase {
    const char* name;
    int by;  // added to the green channel of the pixel at (1, 2)
    int tolerance;
    std::size_t differing;
};

// GoogleTest finds this by its name and prints the case's name for the parameter instead of its
// raw bytes.
void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

class PictureComparisonTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(PictureComparisonTest, countsPixelsOffByMoreThanTheToleranceInAnyChannel) {
    const auto& c = GetParam();
    auto changed = Gradient();
    // Green at (1, 2) starts at 140, so +4 gives 144 and -4 gives 136; neither wraps, and the
    // difference is exactly the size of `by`.
    Channel(changed, 1, 2, 1) = static_cast<std::uint8_t>(Channel(changed, 1, 2, 1) + c.by);
    const PictureDifference difference = ComparePictures(Gradient(), changed, c.tolerance);
    EXPECT_TRUE(difference.sameSize);
    EXPECT_EQ(difference.differingPixels, c.differing);
    // Holds for tolerated changes too: the case 3 with tolerance 3 has no differing pixel but
    // still reports 3.
    EXPECT_EQ(difference.largestChannelDifference, std::abs(c.by));
}

// Pins the boundary: a difference equal to the tolerance passes and one more fails, whichever way
// the channel moved.
INSTANTIATE_TEST_SUITE_P(Changes, PictureComparisonTest,
                         ::testing::Values(ChangeCase{"unchanged", 0, 0, 0}, ChangeCase{"withinTheTolerance", 3, 3, 0},
                                           ChangeCase{"oneAboveTheTolerance", 4, 3, 1}, ChangeCase{"darkerCounts", -4, 3, 1},
                                           ChangeCase{"exactComparison", 1, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PictureComparisonTest, theDiffMarksDifferingPixelsInMagentaOverTheDimmedExpectedPicture) {
    auto changed = Gradient();
    // Red at (3, 0) goes from 150 to 255, far beyond the tolerance of 2, while the other pixels
    // stay equal.
    Channel(changed, 3, 0, 0) = 255;
    PictureDifference difference = ComparePictures(Gradient(), changed, 2);
    ASSERT_EQ(difference.diff.width, 4);
    ASSERT_EQ(difference.diff.height, 3);
    EXPECT_EQ(Channel(difference.diff, 3, 0, 0), 255);
    EXPECT_EQ(Channel(difference.diff, 3, 0, 1), 0);
    EXPECT_EQ(Channel(difference.diff, 3, 0, 2), 255);
    // Elsewhere a grey a third as bright as the expected pixel: (70 + 80 + 120) / 9.
    for (int channel = 0; channel < 3; ++channel) EXPECT_EQ(Channel(difference.diff, 1, 1, channel), 30);
}

TEST(PictureComparisonTest, picturesOfDifferentSizesNeverMatch) {
    // The buffer has the 45 bytes a 5 x 3 picture needs, so it is the width alone that causes the
    // mismatch.
    Engine::CapturedFrame wider{5, 3, std::vector<std::uint8_t>(5 * 3 * 3, 0)};
    const PictureDifference difference = ComparePictures(Gradient(), wider, 255);
    EXPECT_FALSE(difference.sameSize);
    // differingPixels stays 0 when the sizes differ, so Within must look at sameSize, or even this
    // generous tolerance would let the picture pass.
    EXPECT_FALSE(difference.Within({.channel = 255, .pixels = 1000}));
}

TEST(PictureGoldenTest, aChangedColourFailsAndLeavesTheActualAndTheDiffPicture) {
    TempDirectory folder;
    const auto golden = folder.path() / "goldens" / "gradient.png";
    const auto stem = folder.path() / "failures" / "gradient";
    const PictureTolerance exact{.channel = 0, .pixels = 0};
    // The failed first check must not store the golden itself; the update on the next line does,
    // and creates its folder.
    EXPECT_FALSE(MatchesPictureFile(golden, stem, Gradient(), exact, false));  // nothing stored yet
    ASSERT_TRUE(MatchesPictureFile(golden, stem, Gradient(), exact, true));
    EXPECT_TRUE(MatchesPictureFile(golden, stem, Gradient(), exact, false));

    auto changed = Gradient();
    // Blue at (2, 1) drops from 120 to 10, which makes exactly one differing pixel for the message
    // and the diff.
    Channel(changed, 2, 1, 2) = 10;
    const auto result = MatchesPictureFile(golden, stem, changed, exact, false);
    ASSERT_FALSE(result);
    const std::string message = result.message();
    const std::string actualPath = stem.string() + ".actual.png", diffPath = stem.string() + ".diff.png";
    EXPECT_NE(message.find("1 pixels differ by more than 0"), std::string::npos) << message;
    EXPECT_NE(message.find(actualPath), std::string::npos) << message;
    EXPECT_NE(message.find(diffPath), std::string::npos) << message;
    EXPECT_EQ(Engine::LoadPng(actualPath).rgb, changed.rgb);
    auto diff = Engine::LoadPng(diffPath);
    EXPECT_EQ(Channel(diff, 2, 1, 0), 255);
    EXPECT_EQ(Channel(diff, 2, 1, 1), 0);
    EXPECT_EQ(Engine::LoadPng(golden.string()).rgb, Gradient().rgb);  // the golden stays

    // One differing pixel is allowed when the count says so.
    EXPECT_TRUE(MatchesPictureFile(golden, stem, changed, {.channel = 0, .pixels = 1}, false));
    // Twelve bytes fit 2 x 2 x 3, so the picture is well formed and fails by its size alone.
    const Engine::CapturedFrame smaller{2, 2, std::vector<std::uint8_t>(12, 0)};
    const auto resized = MatchesPictureFile(golden, stem, smaller, exact, false);
    ASSERT_FALSE(resized);
    EXPECT_NE(std::string(resized.message()).find("is 4x3, the picture drawn is 2x2"), std::string::npos) << resized.message();
}

}  // namespace
}  // namespace TestSupport
