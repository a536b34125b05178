/*
 * Starts a tutorial from an opened popup after the base class check, the popup name, the map level
 * and the use counts have each passed in turn.
 */
#include "Tutorials/Model/PowerUpsTutorial.h"

#include "Shared/Model/PowerUps/PowerUp.h"
#include "Tutorials/Model/TutorialLevel.h"
#include "Tutorials/Model/TutorialRuleFacts.h"

namespace Tavorin::Tessaro::Tutorials::Model {

PowerUpsTutorial::PowerUpsTutorial(TutorialName name) : Tutorial(name) { AddTrigger(TutorialTrigger::OpenPopup); }

bool PowerUpsTutorial::GetsActivatedBy(TutorialTrigger trigger, const Parameters& tutorialParameters) const {
    if (!Tutorial::GetsActivatedBy(trigger, tutorialParameters)) return false;
    if (!TutorialRuleFacts::OpenedPopupIs(tutorialParameters, "PlayPopup")) return false;
    if (TutorialRuleFacts::CurrentMapLevel() != LevelNumber(TutorialLevel::POWER_UPS)) return false;
    using Shared::Model::PowerUps::PowerUp;
    // Both counts must be zero: MagicOrbs at 0 with Moves at 1 already keeps the tutorial from
    // starting.
    return PowerUp::FindByType(PowerUp::Type::MagicOrbs).usedCount() == 0 &&
           PowerUp::FindByType(PowerUp::Type::Moves).usedCount() == 0;
}

}  // namespace Tavorin::Tessaro::Tutorials::Model
