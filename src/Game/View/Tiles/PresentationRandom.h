#pragma once
// Draws for presentation only (idle delays, flight directions, spins).
// They come from a generator of their own, never the shared one, so the deal and every rule
// drawing from it play the same with or without a screen. The generator lives for the process;
// Reset starts it over, so a test's pictures do not depend on what ran before it.
#include <random>

namespace Tavorin::Tessaro::Game::View::Tiles {

class PresentationRandom {
public:
    // Uniform in [min, max].
    static float Range(float min, float max) {
        std::uniform_real_distribution<float> draw(min, max);
        return draw(generator());
    }

    static void Reset() { generator().seed(SEED); }

private:
    static constexpr std::mt19937::result_type SEED = 0x7E55A20u;
    static std::mt19937& generator() {
        static std::mt19937 instance{SEED};
        return instance;
    }
};

}  // namespace Tavorin::Tessaro::Game::View::Tiles
