/*
 * Judges two pictures by size first, then by pixel, and fills one PictureDifference with the
 * verdict, the counts and the picture of the differences.
 */
#include "TestSupport/PictureComparison.h"

#include <algorithm>
#include <cstdlib>

namespace TestSupport {

PictureDifference ComparePictures(const Engine::CapturedFrame& expected, const Engine::CapturedFrame& actual,
                                  int channelTolerance) {
    PictureDifference result;
    const auto pixelCount = static_cast<std::size_t>(expected.width) * static_cast<std::size_t>(expected.height);
    // Buffer lengths are checked along with the sizes, since the loop below indexes both by the
    // same offset; a frame with too few bytes counts as a size mismatch.
    if (expected.width != actual.width || expected.height != actual.height || expected.rgb.size() != pixelCount * 3 ||
        actual.rgb.size() != pixelCount * 3) {
        result.sameSize = false;
        return result;
    }
    result.diff.width = expected.width;
    result.diff.height = expected.height;
    result.diff.rgb.resize(pixelCount * 3);
    for (std::size_t pixel = 0; pixel < pixelCount; ++pixel) {
        const std::size_t at = pixel * 3;
        int largest = 0;
        for (std::size_t c = 0; c < 3; ++c)
            largest = std::max(largest, std::abs(int{expected.rgb[at + c]} - int{actual.rgb[at + c]}));
        // Taken before the tolerance test, so a difference that is tolerated still shows up in the
        // result.
        result.largestChannelDifference = std::max(result.largestChannelDifference, largest);
        std::uint8_t* out = &result.diff.rgb[at];
        if (largest > channelTolerance) {
            ++result.differingPixels;
            out[0] = 255, out[1] = 0, out[2] = 255;
        } else {
            // A third of the brightness keeps the picture readable behind the marks.
            const int grey = (expected.rgb[at] + expected.rgb[at + 1] + expected.rgb[at + 2]) / 9;
            // White gives 765 / 9 = 85, so the grey fits a byte and stays far from magenta.
            out[0] = out[1] = out[2] = static_cast<std::uint8_t>(grey);
        }
    }
    return result;
}

}  // namespace TestSupport
