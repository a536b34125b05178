#pragma once
// Draws for presentation only (idle delays, flight directions, spins). They come from a
// generator of their own, never the shared one, so the deal and every rule drawing from it
// play the same with or without a screen.
#include <random>

namespace Tavorin::Tessaro::Game::View::Tiles {

class PresentationRandom {
public:
    // Uniform in [min, max].
    static float Range(float min, float max) {
        std::uniform_real_distribution<float> draw(min, max);
        return draw(generator());
    }

private:
    static std::mt19937& generator() {
        static std::mt19937 instance{0x7E55A20u};
        return instance;
    }
};

}  // namespace Tavorin::Tessaro::Game::View::Tiles
