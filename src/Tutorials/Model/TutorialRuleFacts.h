#pragma once
// What the rules read of the game besides their parameters, in one place.
#include <string_view>

#include "Tutorials/Model/TutorialRule.h"

namespace Tavorin::Tessaro::Tutorials::Model::TutorialRuleFacts {

// The first map level not yet won, not capped at the last map level.
int CurrentMapLevel();
// The parameters are those of a popup named `popupName` that has finished opening.
bool OpenedPopupIs(const Tutorial::Parameters& tutorialParameters, std::string_view popupName);

}  // namespace Tavorin::Tessaro::Tutorials::Model::TutorialRuleFacts
