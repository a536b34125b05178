#pragma once
// The game's random numbers: our own small generator (PCG32) and our own bounded draws,
// so a seed gives the same sequence on every platform and standard library.
#include <cstdint>

namespace Engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint32_t NextUInt32();
    // Uniform over [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform over [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Uniform over [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0;
};

}  // namespace Engine
