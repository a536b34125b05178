/*
 * Starts a tutorial from an opened chest popup by ruling cases out one by one: the base class
 * check, the popup, the map level, and last the booster.
 */
#include "Tutorials/Model/FirstChestTutorial.h"

#include "Game/Model/Boosters/Booster.h"
#include "Tutorials/Model/TutorialLevel.h"
#include "Tutorials/Model/TutorialRuleFacts.h"

namespace Tavorin::Tessaro::Tutorials::Model {

FirstChestTutorial::FirstChestTutorial(TutorialName name) : Tutorial(name) { AddTrigger(TutorialTrigger::OpenPopup); }

bool FirstChestTutorial::GetsActivatedBy(TutorialTrigger trigger, const Parameters& tutorialParameters) const {
    if (!Tutorial::GetsActivatedBy(trigger, tutorialParameters)) return false;
    if (!TutorialRuleFacts::OpenedPopupIs(tutorialParameters, "OpenChestPopup")) return false;
    if (TutorialRuleFacts::CurrentMapLevel() != LevelNumber(TutorialLevel::FIRST_CHEST)) return false;
    const auto* horizontal = Game::Model::Boosters::Booster::FindByName(Game::Model::Boosters::BoosterName::Horizontal);
    // A booster that is not found counts as a no, and so does one at level 2 or higher.
    return horizontal && horizontal->levelNumber() == 1;
}

}  // namespace Tavorin::Tessaro::Tutorials::Model
