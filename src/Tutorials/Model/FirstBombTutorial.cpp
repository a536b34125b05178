/*
 * Ties a tutorial to the opening of a popup: the constructor names the trigger, and the check then
 * narrows it by popup name and current map level.
 */
#include "Tutorials/Model/FirstBombTutorial.h"

#include "Tutorials/Model/TutorialLevel.h"
#include "Tutorials/Model/TutorialRuleFacts.h"

namespace Tavorin::Tessaro::Tutorials::Model {

FirstBombTutorial::FirstBombTutorial(TutorialName name) : Tutorial(name) { AddTrigger(TutorialTrigger::OpenPopup); }

bool FirstBombTutorial::GetsActivatedBy(TutorialTrigger trigger, const Parameters& tutorialParameters) const {
    if (!Tutorial::GetsActivatedBy(trigger, tutorialParameters)) return false;
    // The popup is compared first, so the map is not asked when another popup opens.
    return TutorialRuleFacts::OpenedPopupIs(tutorialParameters, "PlayPopup") &&
           TutorialRuleFacts::CurrentMapLevel() == LevelNumber(TutorialLevel::FIRST_BOMB);
}

}  // namespace Tavorin::Tessaro::Tutorials::Model
