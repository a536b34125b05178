#pragma once
// Explains the power-ups of the level-start popup: "PlayPopup" opens at current map level 24
// and neither the MagicOrbs nor the Moves power-up has been used yet.
#include "Tutorials/Model/TutorialRule.h"

namespace Tavorin::Tessaro::Tutorials::Model {

class PowerUpsTutorial final : public Tutorial {
public:
    explicit PowerUpsTutorial(TutorialName name);
    bool GetsActivatedBy(TutorialTrigger trigger, const Parameters& tutorialParameters) const override;
};

}  // namespace Tavorin::Tessaro::Tutorials::Model
