/*
 * Converts between decibels and linear gain, so 20 dB is a gain of 10; zero, negative or NaN gain
 * becomes SilenceDecibels.
 */
#include "Engine/Audio/Decibels.h"

#include <cmath>

namespace Engine {

float DecibelsToGain(float decibels) {
    if (!(decibels > SilenceDecibels)) return 0;  // NaN is silent too
    return std::pow(10.0f, decibels / 20.0f);
}

float GainToDecibels(float gain) {
    if (!(gain > 0)) return SilenceDecibels;
    const float decibels = 20.0f * std::log10(gain);
    return decibels < SilenceDecibels ? SilenceDecibels : decibels;
}

}  // namespace Engine
