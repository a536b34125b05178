/*
 * Answers the rules' questions about the current map level and the opened popup, so that they need
 * not touch the map model or the parameter type themselves.
 */
#include "Tutorials/Model/TutorialRuleFacts.h"

#include "Map/Model/MapModel.h"
#include "Shared/Model/Tutorials/OpenPopupTutorialParameters.h"

namespace Tavorin::Tessaro::Tutorials::Model::TutorialRuleFacts {

int CurrentMapLevel() { return Map::Model::MapModel::instance().currentLevelNumberUncapped(); }

bool OpenedPopupIs(const Tutorial::Parameters& tutorialParameters, std::string_view popupName) {
    // Null parameters or those of another kind give a null pointer here, and the answer is then
    // false.
    const auto* opened = dynamic_cast<const Shared::Model::Tutorials::OpenPopupTutorialParameters*>(tutorialParameters.get());
    return opened && opened->name() == popupName;
}

}  // namespace Tavorin::Tessaro::Tutorials::Model::TutorialRuleFacts
