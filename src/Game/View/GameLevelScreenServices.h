#pragma once
// The game's own models behind the level screen's seams: the interstitial rule's penalty, the
// running orb event and the piggy-bank shop item. The level-event map keeps the do-nothing
// default until its screen wires it.
#include "Game/View/LevelScreenServices.h"

namespace Tavorin::Tessaro::Game::View {

class GameLevelScreenServices final : public LevelScreenServices {
public:
    void IncreaseInterstitialPenalty(int amount) override;
    // The player's current map level collects orbs while the orb event runs and its intro was seen.
    bool CollectsOrbs(const Model::Levels::Level& level) override;
    // The orbs are kept as unsubmitted before they are sent and taken off only once the server
    // took them, so a stop or an error before the answer keeps them for the next map entry.
    bool SubmitOrbs(const Model::Levels::Level& level, std::string& memberGroupId, GroupIdCallback onSubmitted,
                    ErrorCallback onError) override;
    // Nothing when the catalogue has no piggy-bank item, or cannot be read (logged).
    std::optional<bool> PiggyBankItemAvailable() override;
};

}  // namespace Tavorin::Tessaro::Game::View
