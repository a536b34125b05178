#include "Engine/Services/Random.h"

#include <limits>

namespace Engine {

void Random::Seed(std::uint64_t seed) {
    // PCG32 initialisation with a fixed stream.
    state_ = 0;
    increment_ = (0xda3e39cb94b95bdbULL << 1u) | 1u;
    NextUInt32();
    state_ += seed;
    NextUInt32();
}

std::uint32_t Random::NextUInt32() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling keeps the draw unbiased for every span.
    const std::uint32_t limit = std::numeric_limits<std::uint32_t>::max() - (std::numeric_limits<std::uint32_t>::max() % span);
    std::uint32_t draw = NextUInt32();
    while (draw >= limit) draw = NextUInt32();
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + draw % span);
}

float Random::Range(float minInclusive, float maxInclusive) {
    const double unit = static_cast<double>(NextUInt32()) / static_cast<double>(std::numeric_limits<std::uint32_t>::max());
    // The product stands in a statement of its own: compilers that fuse a multiply and an add
    // within one expression (clang does by default, on arm64 too) would round differently
    // from those that do not, and a seed would draw other floats on other platforms.
    const double offset = (static_cast<double>(maxInclusive) - minInclusive) * unit;
    const double value = minInclusive + offset;
    return static_cast<float>(value);
}

}  // namespace Engine
