#pragma once
// The birds tutorial: kept for its stored record, it never starts.
#include "Tutorials/Model/EnterLevelTutorialBase.h"

namespace Tavorin::Tessaro::Tutorials::Model {

class BirdsTutorial final : public EnterLevelTutorialBase {
public:
    explicit BirdsTutorial(TutorialName name) : EnterLevelTutorialBase(name, TutorialLevel::DISABLED) {}
};

}  // namespace Tavorin::Tessaro::Tutorials::Model
