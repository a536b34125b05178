#pragma once
// Volume in decibels as the mixer takes it: 0 dB plays at full gain, every -20 dB divides the
// amplitude by ten, and SilenceDecibels (-80 dB) or less is silent.
namespace Engine {

inline constexpr float SilenceDecibels = -80.0f;

// Linear amplitude gain for a volume in decibels: 0 at or below SilenceDecibels.
float DecibelsToGain(float decibels);
// The volume in decibels for a linear gain; a gain of 0 (or less) gives SilenceDecibels.
float GainToDecibels(float gain);

}  // namespace Engine
