#pragma once
// What the level screen asks of models that are wired in by other parts of the game: the
// interstitial penalty, the orb event, the level-event map's progress and the piggy-bank shop
// item. The default does nothing (no penalty, no orbs, no piggy-bank item) and says so in the
// log where the end of a level would have used it; the real models install their own.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}

namespace Tavorin::Tessaro::Game::View {

class LevelScreenServices {
public:
    using GroupIdCallback = std::function<void(const std::string& groupId)>;
    using ErrorCallback = std::function<void(const std::string& error)>;

    virtual ~LevelScreenServices() = default;

    virtual void IncreaseInterstitialPenalty(int /*amount*/) {}
    // The level collects orbs for the running orb event.
    virtual bool CollectsOrbs(const Model::Levels::Level& /*level*/) { return false; }
    // Submits the won level's orbs when the player takes part in the running orb event;
    // false when no submission applies. A submission answers exactly once, through one of
    // the two callbacks, on the main thread; `memberGroupId` is the player's group before it.
    virtual bool SubmitOrbs(const Model::Levels::Level& /*level*/, std::string& /*memberGroupId*/,
                            GroupIdCallback /*onSubmitted*/, ErrorCallback /*onError*/) {
        return false;
    }
    // Whether the shop item "PiggyBank" is available; nothing when the catalogue has none.
    virtual std::optional<bool> PiggyBankItemAvailable() { return std::nullopt; }

    static LevelScreenServices& Current();
    // Null puts the do-nothing default back.
    static void Install(std::shared_ptr<LevelScreenServices> services);
};

}  // namespace Tavorin::Tessaro::Game::View
