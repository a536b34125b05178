#pragma once
// Compares two RGB pictures pixel by pixel, allowing each channel to be off by a little
// (rounding in blending and scaling), and draws where they differ.
#include <cstddef>

#include "Engine/Backends/Backend.h"

namespace TestSupport {

struct PictureTolerance {
    int channel = 0;         // largest difference of one channel that still counts as equal
    std::size_t pixels = 0;  // how many pixels may differ by more
};

struct PictureDifference {
    bool sameSize = true;
    std::size_t differingPixels = 0;  // pixels with a channel off by more than the tolerance
    int largestChannelDifference = 0;
    // The expected picture dimmed to grey, with every differing pixel in magenta; empty when
    // the sizes differ.
    Engine::CapturedFrame diff;

    bool Within(const PictureTolerance& tolerance) const { return sameSize && differingPixels <= tolerance.pixels; }
};

PictureDifference ComparePictures(const Engine::CapturedFrame& expected, const Engine::CapturedFrame& actual,
                                  int channelTolerance);

}  // namespace TestSupport
