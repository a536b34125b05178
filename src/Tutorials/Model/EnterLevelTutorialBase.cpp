/*
 * Narrows the base rule to one level number, fixed at construction, which is compared with the
 * level carried by the EnterLevel parameters.
 */
#include "Tutorials/Model/EnterLevelTutorialBase.h"

#include "Game/Model/Levels/Level.h"
#include "Shared/Model/Tutorials/EnterLevelTutorialParameters.h"

namespace Tavorin::Tessaro::Tutorials::Model {

EnterLevelTutorialBase::EnterLevelTutorialBase(TutorialName name, TutorialLevel triggeringLevelNumber)
    : Tutorial(name), triggeringLevelNumber_(triggeringLevelNumber) {
    AddTrigger(TutorialTrigger::EnterLevel);
}

bool EnterLevelTutorialBase::GetsActivatedBy(TutorialTrigger trigger, const Parameters& tutorialParameters) const {
    if (!Tutorial::GetsActivatedBy(trigger, tutorialParameters)) return false;
    // Answered before the parameters are read, so a disabled tutorial stays off whatever level is
    // entered.
    if (triggeringLevelNumber_ == TutorialLevel::DISABLED) return false;
    const auto* entered = dynamic_cast<const Shared::Model::Tutorials::EnterLevelTutorialParameters*>(tutorialParameters.get());
    if (!entered) return false;
    const auto& level = entered->level();
    // The number alone is not enough: a level of another group with the same number must not
    // match.
    return level.levelGroupType() == Game::Model::Levels::LevelGroupType::Map &&
           level.number == LevelNumber(triggeringLevelNumber_);
}

}  // namespace Tavorin::Tessaro::Tutorials::Model
