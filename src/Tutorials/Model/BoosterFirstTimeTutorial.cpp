/*
 * Narrows the base rule to a new booster other than Moves, read from the parameters of the
 * BombModeActivated trigger.
 */
#include "Tutorials/Model/BoosterFirstTimeTutorial.h"

#include "Game/Model/Boosters/Booster.h"
#include "Shared/Model/Tutorials/BombModeActivatedTutorialParameters.h"

namespace Tavorin::Tessaro::Tutorials::Model {

BoosterFirstTimeTutorial::BoosterFirstTimeTutorial(TutorialName name) : Tutorial(name) {
    AddTrigger(TutorialTrigger::BombModeActivated);
}

bool BoosterFirstTimeTutorial::GetsActivatedBy(TutorialTrigger trigger, const Parameters& tutorialParameters) const {
    if (!Tutorial::GetsActivatedBy(trigger, tutorialParameters)) return false;
    // The cast gives null for absent parameters as well as for those of another kind, so both mean
    // no start rather than a crash.
    const auto* bombMode = dynamic_cast<const Shared::Model::Tutorials::BombModeActivatedTutorialParameters*>(tutorialParameters.get());
    if (!bombMode) return false;
    const auto& booster = bombMode->booster();
    return booster.isNew() && booster.name() != Game::Model::Boosters::BoosterName::Moves;
}

}  // namespace Tavorin::Tessaro::Tutorials::Model
