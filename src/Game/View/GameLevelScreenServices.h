#pragma once
// The game's own models behind the level screen's seams: the interstitial rule's penalty and
// the piggy-bank shop item. The orb event and the level-event map keep the do-nothing default
// until their screens wire them.
#include "Game/View/LevelScreenServices.h"

namespace Tavorin::Tessaro::Game::View {

class GameLevelScreenServices final : public LevelScreenServices {
public:
    void IncreaseInterstitialPenalty(int amount) override;
    // Nothing when the catalogue has no piggy-bank item, or cannot be read (logged).
    std::optional<bool> PiggyBankItemAvailable() override;
};

}  // namespace Tavorin::Tessaro::Game::View
