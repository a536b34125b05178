/*
 * Distributes the table's boosters over the overview's reels by reel index and position, creating
 * reels as they are needed.
 */
#include "Game/Model/Boosters/BoostersSelector.h"

#include "Game/Model/Boosters/Booster.h"

namespace Tavorin::Tessaro::Game::Model::Boosters {

void BoostersSelector::Initialize() {
    if (initialized_) return;
    for (Booster* booster : Booster::FindAll()) {
        if (booster->reelIndex() < 0) continue;
        // Fills gaps as well, so a reel's index is its slot: a first booster on reel 2 creates
        // reels 0, 1 and 2.
        while (static_cast<int>(boostersReels_.size()) <= booster->reelIndex()) {
            boostersReels_.push_back(std::make_unique<BoostersReel>(static_cast<int>(boostersReels_.size())));
        }
        boostersReels_[static_cast<std::size_t>(booster->reelIndex())]->Set(booster->position(), booster);
    }
    // Set last, so a table that fails to load leaves the next call free to try again.
    initialized_ = true;
}

}  // namespace Tavorin::Tessaro::Game::Model::Boosters
