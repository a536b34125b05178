// Mixer volumes in decibels: 0 dB is unity, -80 dB and below are silent, -20 dB a tenth.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Engine/Audio/Decibels.h"

namespace Engine {
namespace {

struct DecibelCase {
    float decibels;
    float gain;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DecibelCase; it makes a failure name the decibels.
void PrintTo(const DecibelCase& c, std::ostream* out) { *out << c.decibels << " dB"; }

class DecibelsToGainTest : public ::testing::TestWithParam<DecibelCase> {};

TEST_P(DecibelsToGainTest, givesTheLinearGain) {
    // The gain is 10^(dB / 20): -60 gives 10^-3 = 0.001, and 6.0206 gives 2, so gains above unity
    // are not cut.
    EXPECT_NEAR(DecibelsToGain(GetParam().decibels), GetParam().gain, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Volumes, DecibelsToGainTest,
                         ::testing::Values(DecibelCase{0, 1}, DecibelCase{-6.0206f, 0.5f}, DecibelCase{-20, 0.1f},
                                           DecibelCase{-60, 0.001f}, DecibelCase{-79.9f, 0.000101f},
                                           DecibelCase{-80, 0}, DecibelCase{-200, 0}, DecibelCase{6.0206f, 2}));

TEST(Decibels, notANumberIsSilentAndGainRoundTripsThroughDecibels) {
    // Comparisons with NaN are false, so a plain check for -80 or below would let it through.
    EXPECT_EQ(DecibelsToGain(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(GainToDecibels(0), SilenceDecibels);
    EXPECT_EQ(GainToDecibels(-1), SilenceDecibels);
    // 1e-9 would be -180 dB, below the -80 dB floor.
    EXPECT_EQ(GainToDecibels(1e-9f), SilenceDecibels) << "quieter than silence is clamped";
    for (float gain : {1.0f, 0.5f, 0.1f, 0.01f}) EXPECT_NEAR(DecibelsToGain(GainToDecibels(gain)), gain, 1e-5f);
}

}  // namespace
}  // namespace Engine
