#pragma once
// The horizontal bomb tutorial: kept for its stored record, it never starts.
#include "Tutorials/Model/EnterLevelTutorialBase.h"

namespace Tavorin::Tessaro::Tutorials::Model {

class HorizontalBombTutorial final : public EnterLevelTutorialBase {
public:
    explicit HorizontalBombTutorial(TutorialName name) : EnterLevelTutorialBase(name, TutorialLevel::DISABLED) {}
};

}  // namespace Tavorin::Tessaro::Tutorials::Model
