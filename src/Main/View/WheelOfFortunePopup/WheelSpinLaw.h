#pragma once
// The arithmetic of a wheel's spin, apart from any view: which slice lies under the needle at
// an angle, where a spin that must stop inside a slice ends, and how fast the disc turns on the
// way there. Angles are degrees, velocities degrees per second.
#include <cmath>

namespace Tavorin::Tessaro::Main::View::WheelOfFortunePopup {

struct WheelSpinLaw {
    // The speed a spin slows down to before it stops.
    static constexpr float MIN_SPIN_VELOCITY = 4;
    // A spin turns the disc at least this far, so every spin looks like one.
    static constexpr float MIN_SPIN_ANGLE = 270;
    // How far from a slice's middle the disc may stop, as a share of half its width: the needle
    // stays well inside the slice.
    static constexpr float LANDING_SPREAD = 0.9f;

    // Slice k of n covers the angles from (k - 0.5) * 360/n to (k + 0.5) * 360/n.
    static int SliceAt(float angle, int slices) {
        if (slices <= 0) return 0;
        float turn = std::fmod(180.0f / static_cast<float>(slices) + angle, 360.0f);
        if (turn < 0) turn += 360.0f;
        const int index = static_cast<int>(turn * static_cast<float>(slices) / 360.0f);
        return index < slices ? index : slices - 1;
    }
    // The largest landing offset either side of a slice's middle.
    static float MaxLandingOffset(int slices) { return LANDING_SPREAD * 180.0f / static_cast<float>(slices); }
    // Where a spin from `start` (0 <= start < 360) stops on slice `index`, `offset` degrees from
    // its middle: one turn on to the slice, and a second when that would be under 270 degrees.
    static float Destination(float start, int index, int slices, float offset) {
        float destination = static_cast<float>(index) * 360.0f / static_cast<float>(slices) + 360.0f;
        if (destination - start < MIN_SPIN_ANGLE) destination += 360.0f;
        return destination + offset;
    }
    // The speed `progress` (0 to 1) of the way along a spin that started at `startVelocity`:
    // it falls slowly at first, then ever faster down to the minimum.
    static float SlowDownVelocity(float progress, float startVelocity) {
        const float t2 = progress * progress;
        return MIN_SPIN_VELOCITY + (1 - t2 * t2) * (startVelocity - MIN_SPIN_VELOCITY);
    }
};

}  // namespace Tavorin::Tessaro::Main::View::WheelOfFortunePopup
