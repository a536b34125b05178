/*
 * Narrows the base rule for EnterMap by the current state of the Moves booster, looked up afresh
 * on each call.
 */
#include "Tutorials/Model/BoosterUpgradeTutorial.h"

#include "Game/Model/Boosters/Booster.h"

namespace Tavorin::Tessaro::Tutorials::Model {

BoosterUpgradeTutorial::BoosterUpgradeTutorial(TutorialName name) : Tutorial(name) { AddTrigger(TutorialTrigger::EnterMap); }

bool BoosterUpgradeTutorial::GetsActivatedBy(TutorialTrigger trigger, const Parameters& tutorialParameters) const {
    if (!Tutorial::GetsActivatedBy(trigger, tutorialParameters)) return false;
    if (runningTutorial() == this) return false;
    const auto* moves = Game::Model::Boosters::Booster::FindByName(Game::Model::Boosters::BoosterName::Moves);
    // A booster that is not found counts as no start, and from level 2 on the rule no longer
    // holds.
    return moves && moves->levelNumber() == 1 && moves->upgradeAvailable();
}

}  // namespace Tavorin::Tessaro::Tutorials::Model
