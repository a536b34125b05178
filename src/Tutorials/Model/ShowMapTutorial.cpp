/*
 * Starts a tutorial on the first map load, as long as the player's current level is low enough.
 */
#include "Tutorials/Model/ShowMapTutorial.h"

#include "Tutorials/Model/TutorialLevel.h"
#include "Tutorials/Model/TutorialRuleFacts.h"

namespace Tavorin::Tessaro::Tutorials::Model {

ShowMapTutorial::ShowMapTutorial(TutorialName name) : Tutorial(name) { AddTrigger(TutorialTrigger::FirstMapLoad); }

bool ShowMapTutorial::GetsActivatedBy(TutorialTrigger trigger, const Parameters& tutorialParameters) const {
    if (!Tutorial::GetsActivatedBy(trigger, tutorialParameters)) return false;
    // SHOW_MAP is 1, so current level 1 passes and level 2 does not.
    return TutorialRuleFacts::CurrentMapLevel() <= LevelNumber(TutorialLevel::SHOW_MAP);
}

}  // namespace Tavorin::Tessaro::Tutorials::Model
