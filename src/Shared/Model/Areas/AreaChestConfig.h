#pragma once

namespace Tavorin::Tessaro::Shared::Model::Areas {

// What a chest of one material holds in one area, and how long it takes to open (seconds).
struct AreaChestConfig {
    int minCoins = 0;
    int maxCoins = 0;
    int cards = 0;
    int minDiamonds = 0;
    int maxDiamonds = 0;
    int duration = 0;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Areas
